/*
 * Converts between screen pixels and a rectangle's plane by meeting a ray with that plane. Without
 * a camera, screen and world coordinates are taken as the same.
 */
#include "engine/ui/rect_utility.h"

#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"

namespace quarn {

std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint,
                                               const Camera* camera) {
  const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{ToVector3(screenPoint)};

  // Solves origin + x * right + y * up = ray(distance). The z scale, which layouts often leave at 0, has no
  // part in it.
  const Matrix4& toWorld = rect.LocalToWorld();
  const Vector3 right = toWorld.MultiplyVector(kRight);
  const Vector3 up = toWorld.MultiplyVector(kUp);
  const Vector3 normal = Cross(right, up);
  const Vector3 offset = ray.origin - toWorld.Translation();
  const float facing = Dot(normal, ray.direction);
  // The ray runs along the plane, or a scale of zero has flattened `right` or `up`.
  if (facing == 0) return std::nullopt;

  const float distance = -Dot(normal, offset) / facing;
  // Cramer's rule: with both axes scaled by 2, an offset of (10, 4) and a ray along z, this gives
  // (5, 2).
  const Vector2 local{Dot(Cross(offset, up), ray.direction) / facing,
                      Dot(Cross(right, offset), ray.direction) / facing};
  // A camera does not see what lies behind its ray's start, but an overlay's plane may lie on
  // either side.
  if ((camera && distance < 0) || !IsFinite(local)) return std::nullopt;
  return local;
}

bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
  const std::optional<Vector2> local = ScreenPointToLocalPoint(rect, screenPoint, camera);
  return local && rect.GetRect().Contains(*local);
}

Vector2 WorldToScreenPoint(Vector3 worldPoint, const Camera* camera) {
  return ToVector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

}  // namespace quarn
