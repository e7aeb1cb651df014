#pragma once

#include "engine/render/camera.h"

namespace quarn {

/// Sits on a camera, and reports the collider that a press lands on. The second tap of a double tap, and any
/// press with more than one finger, is ignored.
class ModelClickHandler : public Component {
 public:
  Callback<void(SceneObject*)> onClick;
  Ref<Camera> camera;

  void OnFirstFrame() override;
  void Update() override;
};

}  // namespace quarn
