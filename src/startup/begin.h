#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// The component of the first scene that turns a launch, or a restart, into running scripts.
class Begin : public Component {
 private:
  void OnFirstFrame() override;
};

}  // namespace quarn
