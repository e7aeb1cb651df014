#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// Gives all renderers on and below its object one sorting order, when it is created.
class SetRendererQueue : public Component {
 public:
  static constexpr int kNoChange = -1;

  int sortingOrder = kNoChange;

  /// Reaches switched-off renderers too.
  static void SetOrder(SceneObject& o, int order);

  void OnCreate() override;
};

}  // namespace quarn
