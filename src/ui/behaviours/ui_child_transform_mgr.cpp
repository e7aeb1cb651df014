/*
 * Makes a list of other objects copy this object's transform, each with its own offsets and flags.
 * The Keep functions find or create an item through AddItem and store the present difference as
 * its offset. Update then adds that offset back whenever the transform's version has moved on.
 * Positions pass through the world and into each follower's parent space, while scales and angles
 * are copied from local values. Active state travels separately, through SetFollowsActive.
 */
#include "src/ui/behaviours/ui_child_transform_mgr.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

using FollowItem = UIChildTransformMgr::FollowItem;

// An object without a parent has the world as its parent space, so the point is returned as it is.
Vector3 InParentSpace(const SceneObject& object, Vector3 world) {
  const Transform* parent = object.GetTransform().Parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

auto IsFor(const SceneObject* object) {
  return [object](const std::shared_ptr<FollowItem>& item) { return item->obj.Get() == object; };
}

}  // namespace

QUARN_DESCRIBE(UIChildTransformMgr::FollowItem) {
  type.Constructor<>();
  type.Field("obj", &FollowItem::obj, Authored | Scripts);
  type.Field("posOffset", &FollowItem::posOffset, Authored | Scripts);
  type.Field("scaleOffset", &FollowItem::scaleOffset, Authored | Scripts);
  type.Field("angleOffset", &FollowItem::angleOffset, Authored | Scripts);
  type.Field("followPosition", &FollowItem::followPosition, Authored | Scripts);
  type.Field("followScale", &FollowItem::followScale, Authored | Scripts);
  type.Field("followAngle", &FollowItem::followAngle, Authored | Scripts);
  type.Field("followActive", &FollowItem::followActive, Authored | Scripts);
  type.Method("SetActive", &FollowItem::SetActive);
  type.Method("SetPosition", &FollowItem::SetPosition);
  type.Method("SetScale", &FollowItem::SetScale);
  type.Method("SetAngle", &FollowItem::SetAngle);
}

void FollowItem::SetActive(bool active) const {
  if (obj && followActive) obj->SetActive(active);
}

void FollowItem::SetPosition(Vector3 pos) const {
  // The offset is added after the conversion, so it turns and scales with the follower's parent.
  if (obj && followPosition) obj->GetTransform().SetLocalPosition(InParentSpace(*obj, pos) + posOffset);
}

void FollowItem::SetScale(Vector3 scale) const {
  // Offsets add and do not multiply: an own scale of 2 with an offset of 0.5 gives 2.5, and an own
  // scale of 4 gives 4.5.
  if (obj && followScale) obj->GetTransform().SetLocalScale(scale + scaleOffset);
}

void FollowItem::SetAngle(Vector3 angle) const {
  if (obj && followAngle) obj->GetTransform().SetLocalEulerAngles(angle + angleOffset);
}

QUARN_DESCRIBE(UIChildTransformMgr, Component) {
  type.Field("follows", &UIChildTransformMgr::follows, Authored | Scripts);
  type.Field("needUpdate", &UIChildTransformMgr::needUpdate, Authored | ScriptsRead);
  type.Method("AddItem", &UIChildTransformMgr::AddItem);
  type.Method("RemoveItem", &UIChildTransformMgr::RemoveItem);
  type.Method("KeepPosFollow", &UIChildTransformMgr::KeepPosFollow);
  type.Method("KeepScaleFollow", &UIChildTransformMgr::KeepScaleFollow);
  type.Method("KeepAngleFollow", &UIChildTransformMgr::KeepAngleFollow);
  type.Method("SetFollowsActive", &UIChildTransformMgr::SetFollowsActive);
}

FollowItem& UIChildTransformMgr::AddItem(SceneObject* obj) {
  const auto known = std::find_if(follows.rbegin(), follows.rend(), IsFor(obj));
  if (known != follows.rend()) return **known;
  // Items are allocated one by one, so the returned reference survives growth of the list, but not
  // removal of the item.
  FollowItem& item = *follows.emplace_back(std::make_shared<FollowItem>());
  item.obj = obj;
  return item;
}

void UIChildTransformMgr::RemoveItem(SceneObject* obj) {
  const auto known = std::ranges::find_if(follows, IsFor(obj));
  if (known != follows.end()) follows.erase(known);
}

void UIChildTransformMgr::KeepPosFollow(SceneObject& obj) {
  FollowItem& item = AddItem(&obj);
  item.followActive = item.followPosition = true;
  // The inverse of SetPosition: a follower at local x 30, with this object at x 10 in the same
  // space, gets an offset of 20 and so does not jump at the next update.
  item.posOffset = obj.GetTransform().LocalPosition() - InParentSpace(obj, GetTransform().Position());
}

void UIChildTransformMgr::KeepScaleFollow(SceneObject& obj) {
  FollowItem& item = AddItem(&obj);
  item.followActive = item.followScale = true;
  item.scaleOffset = obj.GetTransform().LocalScale() - GetTransform().LocalScale();
}

void UIChildTransformMgr::KeepAngleFollow(SceneObject& obj) {
  FollowItem& item = AddItem(&obj);
  item.followActive = item.followAngle = true;
  item.angleOffset = obj.GetTransform().LocalEulerAngles() - GetTransform().LocalEulerAngles();
}

void UIChildTransformMgr::SetFollowsActive(bool active) {
  // Copied, because switching runs hooks.
  for (const auto& item : std::vector(follows)) item->SetActive(active);
}

void UIChildTransformMgr::Update() {
  const Transform& own = GetTransform();
  // The version is empty until the first copy, and an empty optional equals no number, so the
  // first update counts as a change.
  needUpdate = followedVersion != own.WorldVersion();
  // Without followers the version is not recorded, so the change stays pending until there is an
  // item to copy it.
  if (!needUpdate || follows.empty()) return;
  for (const auto& item : follows) {
    item->SetPosition(own.Position());
    item->SetScale(own.LocalScale());
    item->SetAngle(own.LocalEulerAngles());
  }
  followedVersion = own.WorldVersion();
}

}  // namespace quarn
