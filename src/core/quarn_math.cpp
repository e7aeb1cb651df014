#include "src/core/quarn_math.h"

#include "engine/base/maths.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace quarn {

Ray QuarnMath::GetTransformRay(const Transform& transform, Vector3 relativeDir) {
  return {transform.Position(), Normalized(transform.LocalToWorld().MultiplyVector(relativeDir))};
}

Rect QuarnMath::GetCameraToPlaneRect(const Camera& camera, float planeHeight) {
  const float halfHeight = std::tan(Radians(camera.fieldOfView / 2));
  const float halfWidth = halfHeight * camera.Aspect();
  const auto corner = [&](float x, float y) {
    return GetPlaneCrossPoint(GetTransformRay(camera.GetTransform(), Normalized(Vector3{x, y, 1})),
                              planeHeight);
  };
  const Vector3 topRight = corner(halfWidth, halfHeight);
  const Vector3 bottomRight = corner(halfWidth, -halfHeight);
  const Vector3 bottomLeft = corner(-halfWidth, -halfHeight);
  return Rect::Between(V3t2(bottomLeft), {bottomRight.x, topRight.z});
}

}  // namespace quarn
