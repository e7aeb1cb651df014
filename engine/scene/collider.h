#pragma once

#include <list>
#include <optional>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

class Collider;

struct RaycastHit {
  Collider* collider;
  float distance;
};

/// A solid that rays can hit while it is running. It follows its object's transform.
class Collider : public Component {
 public:
  Vector3 center;  ///< In the object's space.

  /// The nearest hit within `maxDistance`. A ray passes through any collider that it starts inside.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

  void OnEnable() final;
  void OnDisable() final;

 private:
  /// Where the ray's line enters the solid, which is negative when that is behind its origin.
  virtual std::optional<float> EntryDistance(const Ray& ray) const = 0;

  std::list<Collider*>::iterator listing;
};

class BoxCollider final : public Collider {
 public:
  Vector3 size = kUnitScale;

 private:
  std::optional<float> EntryDistance(const Ray& ray) const override;
};

/// Stays round: the radius grows by the largest of the object's scales.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

 private:
  std::optional<float> EntryDistance(const Ray& ray) const override;
};

}  // namespace quarn
