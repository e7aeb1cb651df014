/*
 * Derives matrices, point conversions and rays from a camera's fields and its object's position
 * and rotation. They build on `ViewSizeAt`, the width and height seen at a distance, and the
 * screen conversions scale the viewport ones by `PixelSize`. `OnEnable` and `OnDisable` maintain
 * the list of running cameras that `Main` and `All` read.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"

namespace quarn {
namespace {

// Plain pointers without ownership: a camera must pass through `OnDisable` before it is freed, or
// its entry would dangle.
std::vector<Camera*> running;

}  // namespace

QUARN_DESCRIBE(CameraClearFlags) {
  type.Enumerator("SolidColor", CameraClearFlags::SolidColor);
  type.Enumerator("Depth", CameraClearFlags::Depth);
  type.Enumerator("Nothing", CameraClearFlags::Nothing);
}

QUARN_DESCRIBE(Camera, Component) {
  type.Field("depth", &Camera::depth, Authored | Scripts);
  type.Field("fieldOfView", &Camera::fieldOfView, Authored | Scripts);
  type.Field("orthographic", &Camera::orthographic, Authored | Scripts);
  type.Field("orthographicSize", &Camera::orthographicSize, Authored | Scripts);
  type.Field("nearClipPlane", &Camera::nearClipPlane, Authored | Scripts);
  type.Field("farClipPlane", &Camera::farClipPlane, Authored | Scripts);
  type.Field("cullingMask", &Camera::cullingMask, Authored | Scripts);
  type.Field("clearFlags", &Camera::clearFlags, Authored | Scripts);
  type.Field("backgroundColor", &Camera::backgroundColor, Authored | Scripts);
  type.Field("targetTexture", &Camera::targetTexture, Authored | Scripts);
  type.Property("aspect", &Camera::Aspect);
  type.StaticProperty("main", &Camera::Main);
  type.Method("WorldToViewportPoint", &Camera::WorldToViewportPoint);
  type.Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
  type.Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
  type.Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
}

Camera* Camera::Main() {
  // If several running cameras have this name, the one switched on first wins.
  const auto main = std::ranges::find(running, "Main Camera", &Camera::Name);
  return main == running.end() ? nullptr : *main;
}

// A view of the live list: switching a camera on or off while holding it can invalidate it.
std::span<Camera* const> Camera::All() { return running; }

Vector2 Camera::PixelSize() const { return targetTexture ? targetTexture->Size() : Screen::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

float Camera::ViewHeightAt(float distance) const {
  // An orthographic size of 5 gives 10 at any distance. In perspective, 60 degrees at distance 10
  // gives 2 * 10 * tan(30°), about 11.55.
  return 2 * (orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2));
}

Matrix4 Camera::WorldToView() const {
  // The inverse of the camera's placement, with unit scale in place of the object's. For an
  // unrotated camera at (0, 0, -10), the world's origin lands at (0, 0, 10), in front of it.
  const Quaternion back = GetTransform().Rotation().Inverse();
  return Matrix4::Compose(back * -GetTransform().Position(), back, kUnitScale);
}

Matrix4 Camera::Projection() const {
  // The size at distance 1 is enough: in perspective the later division by w, which is the view's
  // z, accounts for the real distance, and an orthographic size does not depend on it.
  const Vector2 size = ViewSizeAt(1);
  const float range = farClipPlane - nearClipPlane;
  // Both forms map the near plane to depth -1 and the far plane to 1. The planes must differ, as
  // `range` is a divisor.
  const float middle = (farClipPlane + nearClipPlane) / range;
  const Vector4 x{2 / size.x, 0, 0, 0};
  const Vector4 y{0, 2 / size.y, 0, 0};
  if (orthographic) return {{x, y, {0, 0, 2 / range, 0}, {0, 0, -middle, 1}}};
  return {{x, y, {0, 0, middle, 1}, {0, 0, -2 * farClipPlane * nearClipPlane / range, 0}}};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = WorldToView().MultiplyPoint(world);
  // Behind a perspective camera this size is negative, so x and y come out mirrored; callers can
  // tell by the negative z.
  const Vector2 size = ViewSizeAt(view.z);
  // A point beside a perspective camera has no place in its picture.
  if (size.y == 0) return {0, 0, view.z};
  // View space has its origin in the middle of the picture, viewport space in the corner. With a
  // view height of 10, a view y of 2.5 becomes 0.75.
  return {view.x / size.x + 0.5f, view.y / size.y + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // Undoes `WorldToViewportPoint`: (0.5, 0.5, z) lies straight ahead at distance z.
  const Vector2 across = Scale(ToVector2(viewport) - Vector2{0.5f, 0.5f}, ViewSizeAt(viewport.z));
  return GetTransform().Position() + GetTransform().Rotation() * ToVector3(across, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // The factor 1 leaves z in world units.
  return Scale(WorldToViewportPoint(world), ToVector3(PixelSize(), 1));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 pixels = PixelSize();
  return ViewportToWorldPoint({screen.x / pixels.x, screen.y / pixels.y, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Worked out in view space, where a camera far from the origin loses no precision.
  const Vector2 pixels = PixelSize();
  const Vector2 across = Scale({screen.x / pixels.x - 0.5f, screen.y / pixels.y - 0.5f}, ViewSizeAt(1));
  // Orthographic rays run parallel to the forward axis; perspective ones fan out through the
  // point's place at distance 1.
  const Vector3 direction = orthographic ? kForward : Normalized(ToVector3(across, 1));
  return {ScreenToWorldPoint(ToVector3(screen, nearClipPlane)), GetTransform().Rotation() * direction};
}

void Camera::OnEnable() { running.push_back(this); }

// Erasing keeps the order of the remaining cameras, on which `All` and `Main` depend.
void Camera::OnDisable() { std::erase(running, this); }

Vector2 Camera::ViewSizeAt(float distance) const { return Vector2{Aspect(), 1} * ViewHeightAt(distance); }

}  // namespace quarn
