/*
 * Copies the camera's rotation to the object instead of aiming at the camera's position, so
 * objects that share a camera stay parallel. Without a camera the rotation is left as it is.
 */
#include "src/presentation/scene/face_to_camera.h"

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace quarn {

QUARN_DESCRIBE(FaceToCamera, Component) {
  type.Field("toCamera", &FaceToCamera::toCamera, Authored | Scripts);
  type.Field("forceMainCamera", &FaceToCamera::forceMainCamera, Authored | Scripts);
  type.Method("SetCamera", &FaceToCamera::SetCamera);
  type.Method("EditorUpdate", &FaceToCamera::EditorUpdate, Authored);
  type.Method("OnEnable", &FaceToCamera::OnEnable);
  type.Method("OnDisable", [](FaceToCamera& self) { self.OnDisable(); });
}

void FaceToCamera::SetCamera(Camera* camera) {
  toCamera = camera;
  Face();
}

void FaceToCamera::OnEnable() {
  if (!toCamera) toCamera = Camera::Current();
  if (forceMainCamera) toCamera = Camera::Main();
}

void FaceToCamera::Update() {
  // Asked for anew each frame, so a change of main camera is followed, and one given to
  // `SetCamera` lasts only until here.
  if (forceMainCamera) toCamera = Camera::Main();
  Face();
}

void FaceToCamera::Face() const {
  if (toCamera) GetTransform().SetRotation(toCamera->GetTransform().Rotation());
}

}  // namespace quarn
