#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quarn {

/// Puts a window on its layer of the UI root, every time it is switched on.
class UIAutoPath : public Component {
 public:
  std::string uiRoot = "BasicUI";  ///< The layer's name.
  float uiLayer = 100;             ///< The order within the layer; larger is further in front.
  bool bSet = false;               ///< It has been placed at least once.

  /// Goes in front of the layer's windows of a lower or equal order, keeping its local placement. While there
  /// is no root, it keeps trying.
  void SetParent();

  void OnEnable() override { SetParent(); }

 private:
  int IndexIn(const Transform& layer) const;
  Routine RetryRoutine();

  RoutineHandle retrying;
};

}  // namespace quarn
