/*
 * Finds the nearest running collider that a ray enters. `OnEnable` and `OnDisable` keep the shared
 * list, `Raycast` walks it, and each shape computes its own `EntryDistance` along the world ray,
 * which makes the results comparable.
 */
#include "engine/scene/collider.h"

#include <algorithm>
#include <limits>

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace quarn {
namespace {

std::list<Collider*> running;

}  // namespace

QUARN_DESCRIBE(Collider, Component) { type.Field("center", &Collider::center, Authored | Scripts); }

QUARN_DESCRIBE(BoxCollider, Collider) { type.Field("size", &BoxCollider::size, Authored | Scripts); }

QUARN_DESCRIBE(SphereCollider, Collider) {
  type.Field("radius", &SphereCollider::radius, Authored | Scripts);
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : running) {
    const std::optional<float> distance = collider->EntryDistance(ray);
    if (distance && *distance >= 0 && *distance <= maxDistance) {
      nearest = RaycastHit{collider, *distance};
      // Each hit shortens the reach, so later colliders must be at least as near; at equal
      // distances the one enabled last wins.
      maxDistance = *distance;
    }
  }
  return nearest;
}

// List iterators survive changes to other entries, so `listing` stays good until `OnDisable`
// erases it.
void Collider::OnEnable() { listing = running.insert(running.end(), this); }

void Collider::OnDisable() { running.erase(listing); }

std::optional<float> BoxCollider::EntryDistance(const Ray& ray) const {
  // The direction is not normalised again, so distances along it stay those of the world.
  const Matrix4 toLocal = GetTransform().WorldToLocal();
  const Vector3 origin = toLocal.MultiplyPoint(ray.origin) - center;
  const Vector3 direction = toLocal.MultiplyVector(ray.direction);

  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = std::abs(size[axis]) / 2;
    // A ray parallel to these two faces either misses or is not limited by them; skipping the axis
    // also avoids dividing by zero.
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half) return std::nullopt;
      continue;
    }
    const float middle = -origin[axis] / direction[axis];
    const float reach = half / std::abs(direction[axis]);
    entry = std::max(entry, middle - reach);
    exit = std::min(exit, middle + reach);
  }
  // The line is inside the box only between the last entry and the first exit. With a half size of
  // 1 and a ray from z = -5 along +z, the middle is 5 and the reach 1, so it enters at 4.
  return entry <= exit ? std::optional(entry) : std::nullopt;
}

std::optional<float> SphereCollider::EntryDistance(const Ray& ray) const {
  const Vector3 scale = GetTransform().LossyScale();
  const float worldRadius = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const Vector3 middle = GetTransform().TransformPoint(center);
  // The dot product is a distance only if the ray's direction has length 1. With radius 1 and a
  // miss of 0.6, half the chord is 0.8, so entry lies 0.8 before the nearest approach.
  const float nearestApproach = Dot(middle - ray.origin, ray.direction);
  const Vector3 miss = ray.PointAt(nearestApproach) - middle;
  const float halfChordSquared = worldRadius * worldRadius - Dot(miss, miss);
  if (halfChordSquared < 0) return std::nullopt;
  return nearestApproach - std::sqrt(halfChordSquared);
}

}  // namespace quarn
