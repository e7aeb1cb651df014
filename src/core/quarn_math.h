#pragma once

#include "engine/base/rect.h"
#include "engine/base/vector.h"

namespace quarn {

class Camera;
class Transform;

/// Geometry for a camera that looks down on level ground, the plane y = `planeHeight`.
struct QuarnMath {
  /// Negative when the plane lies behind the ray, and not finite for a level ray.
  static float GetPlaneCrossDistance(const Ray& ray, float planeHeight) {
    return (planeHeight - ray.origin.y) / ray.direction.y;
  }

  static Vector3 GetPlaneCrossPoint(const Ray& ray, float planeHeight) {
    return ray.PointAt(GetPlaneCrossDistance(ray, planeHeight));
  }

  /// From the transform's position, along a direction in its local space.
  static Ray GetTransformRay(const Transform& transform, Vector3 relativeDir);

  /// What the camera sees of the plane, in (x, z); as wide as the lower edge of the view.
  static Rect GetCameraToPlaneRect(const Camera& camera, float planeHeight);

  static Vector2 V3t2(Vector3 v) { return {v.x, v.z}; }
  static Vector3 V2t3(Vector2 v) { return {v.x, 0, v.y}; }
};

}  // namespace quarn
