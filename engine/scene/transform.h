#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/matrix.h"
#include "engine/base/quaternion.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// An object's place in the tree and in space. "Local" is relative to the parent, the rest is in the world.
/// Every object has exactly one, which ends only together with the object.
class Transform : public Component {
 public:
  /// No tree may have more levels, so that walking one cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

  Transform* Parent() const { return parent; }

  /// Null moves the object to the top of the scene. With `keepWorld` it stays where it is in the world;
  /// without, it keeps its local values. It becomes the last child.
  void SetParent(Transform* newParent, bool keepWorld);

  /// Copy it before a loop that calls out.
  std::span<Transform* const> Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform& GetChild(int index) const;

  /// By a path of names such as "bar/icon", active or not; "" is this transform.
  Transform* Find(std::string_view path);

  /// Also true of the transform itself.
  bool IsChildOf(const Transform& ancestor) const;

  int SiblingIndex() const;

  /// An index outside the siblings counts as the nearest end.
  void SetSiblingIndex(int index);

  Vector3 LocalPosition() const { return localPosition; }
  virtual void SetLocalPosition(Vector3 position);

  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion rotation);

  /// Degrees, each from 0 up to 360. Angles that were set as such come back as they were set.
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vector3 angles);

  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vector3 position);

  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);

  Vector3 EulerAngles() const { return parent ? Rotation().EulerAngles() : LocalEulerAngles(); }
  void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }

  /// The product of the scales up the tree; exact unless a scaled parent has a rotated child.
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * kForward; }

  /// Turns the forward axis toward a point. Nothing changes when the point is the object's own position.
  void LookAt(Vector3 target, Vector3 up = kUp);

  const Matrix4& LocalToWorld() const {
    if (isWorldStale) ComputeWorld();
    return localToWorld;
  }

  Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }

  /// Changes whenever `LocalToWorld` may have, so that whatever was derived from it can be kept until then.
  uint32_t WorldVersion() const {
    if (isWorldStale) ComputeWorld();
    return worldVersion;
  }

  /// Null for a plain transform.
  virtual RectTransform* AsRect() { return nullptr; }

  bool CanEndAlone() const override { return false; }

 protected:
  /// The parent, or its rectangle, is another than before.
  virtual void FollowParent() {}

 private:
  friend class RectTransform;
  friend class SceneObject;

  void CheckCanMoveUnder(const Transform* newParent) const;
  int Height() const;
  void Unlink();
  void TakePlaceOf(Transform& old);
  void MarkWorldStale();
  void ComputeWorld() const;

  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = kUnitScale;
  mutable Vector3 localEulerAngles;
  mutable bool areEulerAnglesStale = false;
  mutable bool isWorldStale = true;  ///< When set, it is set on everything below as well.
  mutable uint32_t worldVersion = 0;
  mutable Matrix4 localToWorld;
};

}  // namespace quarn
