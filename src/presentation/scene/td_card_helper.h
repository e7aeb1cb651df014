#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// Shows the side of a card that faces the viewer, as its object turns about the vertical axis.
class TDCardHelper : public Component {
 public:
  Ref<SceneObject> front;
  Ref<SceneObject> back;

  void AfterUpdate() override;
};

}  // namespace quarn
