/*
 * Copies the size of the component's own rectangle, plus padding, onto a list of follower
 * rectangles. Creation, enabling and rectangle changes go through Follow, which marks an update as
 * due and runs it at once. ResetSize called by itself works only when bChange is already set.
 */
#include "src/ui/behaviours/ui_child_size_mgr.h"

#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(UIChildSizeMgr::FollowItem) {
  using Item = UIChildSizeMgr::FollowItem;
  type.Field("follower", &Item::follower, Authored | Scripts);
  type.Field("padding", &Item::padding, Authored | Scripts);
  type.Field("followWidth", &Item::followWidth, Authored | Scripts);
  type.Field("followHeight", &Item::followHeight, Authored | Scripts);
}

QUARN_DESCRIBE(UIChildSizeMgr, Component) {
  type.Field("follows", &UIChildSizeMgr::follows, Authored | Scripts);
  type.Field("bChange", &UIChildSizeMgr::bChange, Authored | Scripts);
  type.Method("ResetSize", &UIChildSizeMgr::ResetSize);
}

void UIChildSizeMgr::FollowItem::SetSize(const RectTransform* trans) const {
  if (!trans) return;
  // A 100 by 40 rectangle whose padding totals 20 by 10 gives 120 by 50.
  const Vector2 size = trans->GetRect().Size() + padding.Total();
  if (follower && followWidth) follower->SetSize(0, size.x);
  if (follower && followHeight) follower->SetSize(1, size.y);
}

void UIChildSizeMgr::ResetSize() {
  // A follower that this rectangle is stretched in would otherwise grow both without end.
  if (!bChange || isResizing) return;
  const ScopedValue resizing(isResizing, true);
  // Copied, because resizing runs hooks.
  for (const FollowItem& item : std::vector(follows)) item.SetSize(GetTransform().AsRect());
  // Cleared last, so that changes which the resizing itself reports do not leave another update
  // due.
  bChange = false;
}

void UIChildSizeMgr::Follow() {
  bChange = true;
  ResetSize();
}

}  // namespace quarn
