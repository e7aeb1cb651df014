/*
 * Keeps each node's place in the tree and its local position, rotation and scale, from which the
 * world values follow. A changed local value marks the world matrix stale here and below, and
 * `ComputeWorld` rebuilds it from the parent's. World setters convert to local values through the
 * parent and then use the local setters. `SetParent` checks, relinks and restores values before it
 * calls any hook.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(Transform, Component) {
  type.Property(
      "parent", &Transform::Parent, [](Transform& self, Transform* parent) { self.SetParent(parent, true); },
      Scripts);
  type.Method("SetParent", [](Transform& self, Transform* parent) { self.SetParent(parent, true); });
  type.Method("SetParent", &Transform::SetParent);
  type.Property("childCount", &Transform::ChildCount);
  type.Method("GetChild", &Transform::GetChild);
  type.Method("Find", &Transform::Find);
  type.Method("GetSiblingIndex", &Transform::SiblingIndex);
  type.Method("SetSiblingIndex", &Transform::SetSiblingIndex);

  type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition, Authored | Scripts);
  type.Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles,
                Authored | Scripts);
  type.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale, Authored | Scripts);
  type.Property("position", &Transform::Position, &Transform::SetPosition, Scripts);
  type.Property("rotation", &Transform::Rotation, &Transform::SetRotation, Scripts);
  type.Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles, Scripts);
  type.Property("lossyScale", &Transform::LossyScale);
  type.Property("forward", &Transform::Forward);
  type.Method("LookAt", [](Transform& self, Vector3 target) { self.LookAt(target); });
  type.Method("TransformPoint", &Transform::TransformPoint);
  type.Method("InverseTransformPoint", &Transform::InverseTransformPoint);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent || IsEnding()) return;
  CheckCanMoveUnder(newParent);

  // World values are read while the old parent still counts; after `Unlink` they would come out
  // differently.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();

  // The object is held, because a hook may replace this transform.
  SceneObject& object = Owner();
  SceneObject* from = object.Parent();
  Unlink();
  parent = newParent;
  if (parent) parent->children.push_back(this);
  SceneObject* to = object.Parent();
  MarkWorldStale();
  FollowParent();

  if (keepWorld) {
    const Vector3 inherited = parent ? parent->LossyScale() : kUnitScale;
    for (int axis = 0; axis < 3; ++axis) {
      // World scale is the product along the chain, so a world scale of 2 under a parent of 4
      // needs a local 0.5. An axis the parent scales to 0 has no answer and keeps its local value.
      scale[axis] = inherited[axis] != 0 ? scale[axis] / inherited[axis] : localScale[axis];
    }
    SetLocalScale(scale);
    SetRotation(rotation);
    SetPosition(position);
  }

  // Hooks start here, with links and values final. Activity comes first, so components created by
  // the move also hear `OnParentChanged`, which goes only to created ones.
  object.RefreshActivity();
  object.NotifyTree(&Component::OnParentChanged);
  if (from) from->Notify(&Component::OnChildrenChanged);
  if (to) to->Notify(&Component::OnChildrenChanged);
}

void Transform::CheckCanMoveUnder(const Transform* newParent) const {
  if (!newParent) return;
  if (newParent->IsEnding()) throw Error("\"{}\" is being destroyed", newParent->Name());
  // `IsChildOf` counts the transform itself, so this also refuses to make it its own parent.
  if (newParent->IsChildOf(*this)) throw Error("\"{}\" cannot go below itself", Name());
  if (newParent->Owner().IsDormant() != Owner().IsDormant()) {
    throw Error("\"{}\" cannot move into or out of a template; move a copy", Name());
  }
  // Levels in the moved tree plus those from the new parent up: a tree 3 high under a parent at
  // the second level makes 5. The limit also bounds recursive walks such as `Rotation` and
  // `MarkWorldStale`.
  int depth = Height();
  for (const Transform* above = newParent; above; above = above->parent) ++depth;
  if (depth > kMaxDepth) throw Error("objects cannot be nested more than {} deep", kMaxDepth);
}

int Transform::Height() const {
  int below = 0;
  for (const Transform* child : children) below = std::max(below, child->Height());
  return below + 1;
}

// Cuts only the link upwards; the children stay. `base()` of a reverse iterator points one past
// the element, hence the - 1: for b in [a, b, c] it points at c. World values and hooks are left
// to the caller.
void Transform::Unlink() {
  if (!parent) return;
  // From the back, where short-lived children are.
  parent->children.erase(std::find(parent->children.rbegin(), parent->children.rend(), this).base() - 1);
  parent = nullptr;
}

void Transform::TakePlaceOf(Transform& old) {
  parent = old.parent;
  // Takes over the same slot, so the sibling order stays as it was.
  if (parent) *std::find(parent->children.rbegin(), parent->children.rend(), &old) = this;
  children = std::exchange(old.children, {});
  old.parent = nullptr;
  for (Transform* child : children) {
    child->parent = this;
    child->MarkWorldStale();
  }
  FollowParent();
  SetLocalPosition(old.localPosition);
  // Carried over as angles, since a rotation turned back into angles may give a different triple.
  SetLocalEulerAngles(old.LocalEulerAngles());
  SetLocalScale(old.localScale);
  SceneObject::NoteTreeChange();
}

Transform& Transform::GetChild(int index) const { return *At(children, index); }

Transform* Transform::Find(std::string_view path) {
  // Ends the recursion: "a/b" looks for a, then for b below it, then for nothing. If one child
  // named a lacks a b, the next child of that name is tried.
  if (path.empty()) return this;
  const size_t separator = path.find('/');
  const std::string_view below = separator == std::string_view::npos ? "" : path.substr(separator + 1);
  for (Transform* child : children) {
    if (child->Name() != path.substr(0, separator)) continue;
    if (Transform* found = child->Find(below)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
  // A root has no sibling list here and reports 0.
  return parent ? static_cast<int>(std::ranges::find(parent->children, this) - parent->children.begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  std::vector<Transform*>& siblings = parent->children;
  index = Clamp(index, 0, parent->ChildCount() - 1);
  if (siblings[index] == this) return;
  // Taken out before it is put in, so the index is the final position: moving a to 2 in [a, b, c]
  // gives [b, c], then [b, c, a].
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  SceneObject::NoteTreeChange();
  parent->Owner().Notify(&Component::OnChildrenChanged);
}

void Transform::SetLocalPosition(Vector3 position) {
  if (std::exchange(localPosition, position) != position) MarkWorldStale();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (std::exchange(localRotation, rotation) == rotation) return;
  areEulerAnglesStale = true;
  MarkWorldStale();
}

Vector3 Transform::LocalEulerAngles() const {
  // Angles are worked out only when asked for after a change of rotation, then kept.
  if (std::exchange(areEulerAnglesStale, false)) localEulerAngles = localRotation.EulerAngles();
  return localEulerAngles;
}

void Transform::SetLocalEulerAngles(Vector3 angles) {
  SetLocalRotation(Quaternion::Euler(angles));
  // Written after `SetLocalRotation`, which may mark the angles stale. The given angles are kept,
  // brought into one turn, so 370 reads back as 10.
  localEulerAngles = {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)};
  areEulerAnglesStale = false;
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(localScale, scale) != scale) MarkWorldStale();
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion rotation) {
  // Undoes the product in `Rotation`: world is parent times local, so local is the parent's
  // inverse times world.
  SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
  // Multiplies axis by axis and leaves rotation out, so it is only approximate below a rotated
  // parent with uneven scale.
  return parent ? Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  const Vector3 direction = Normalized(target - Position());
  // A target at this very position gives no direction, and the rotation stays.
  if (direction != Vector3{}) SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::MarkWorldStale() {
  // Whatever is below a stale transform is stale already, so the walk can stop here. Clearing the
  // flag on a child while its parent stays stale would break this, and later changes would miss
  // the child.
  if (std::exchange(isWorldStale, true)) return;
  for (Transform* child : children) child->MarkWorldStale();
}

void Transform::ComputeWorld() const {
  localToWorld = Matrix4::Compose(localPosition, localRotation, localScale);
  if (parent) localToWorld = parent->LocalToWorld() * localToWorld;
  isWorldStale = false;
  // Goes up with each rebuild, so a kept copy of the number shows whether the matrix has been
  // recomputed since.
  ++worldVersion;
}

}  // namespace quarn
