#pragma once

#include "engine/render/camera.h"

namespace quarn {

/// A billboard: each frame, its object takes a camera's rotation.
class FaceToCamera : public Component {
 public:
  Ref<Camera> toCamera;
  bool forceMainCamera = false;

  /// Turns the object at once.
  void SetCamera(Camera* camera);

  /// A hook for authoring tools, which does nothing.
  void EditorUpdate() {}

  void OnEnable() override;
  void Update() override;

 private:
  void Face() const;
};

}  // namespace quarn
