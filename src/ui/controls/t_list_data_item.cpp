/*
 * Works out where each entry stands in the viewport, and lends it a view while it is there.
 * `UpdatePos` compares the place with the viewport, attaches or detaches a view through `parent`,
 * and positions it. `TweenToPos` and `Update` change `showPos` but not the view, so the row must
 * be placed again to show the movement.
 */
#include "src/ui/controls/t_list_data_item.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "src/ui/controls/t_list.h"

namespace quarn {
namespace {

constexpr float kRowTweensPerSecond = 3;

}  // namespace

float TListDataItem::ShouldPos() const { return parent->placedPos + showPos; }

bool TListDataItem::JudgeShouldShow(float shouldPos) const {
  // Both ends count: in a viewport of 500, a row of size 100 shows from -100 to 500.
  return shouldPos + size >= 0 && shouldPos <= parent->maskSize;
}

bool TListDataItem::UpdatePos() {
  if (!parent) return false;
  if (!JudgeShouldShow(ShouldPos())) {
    parent->Detach(*this);
    return false;
  }
  const bool isNew = !item;
  if (isNew) parent->Attach(*this);
  // Switching a view on runs its hooks, which may have changed anything.
  if (parent && item) UpdateAnchoredPosition();
  // True even if the hooks have taken the view away again, so it doesn't prove that `item` is set.
  return isNew;
}

void TListDataItem::UpdateAnchoredPosition() {
  const float along = ShouldPos();
  item->GetRectTransform().SetAnchoredPosition(parent->isVertical ? Vector2{inversePos, -along}
                                                                  : Vector2{along, -inversePos});
  UpdateSize();
}

void TListDataItem::UpdateSize() const {
  if (!parent || !item) return;
  RectTransform& rect = item->GetRectTransform();
  rect.SetSizeDelta(parent->SetVectorSize(rect.SizeDelta(), size));
}

void TListDataItem::SetSelected(bool selected) {
  isSelected = selected;
  if (const auto selectable = item.As<TListItemSelectable>()) selectable->isSelected = selected;
}

void TListDataItem::TweenToPos(float to) {
  startPos = showPos;
  endPos = to;
  itemTweenStartTime = Time::time;
  isTween = true;
}

bool TListDataItem::Update() {
  if (!isTween) return false;
  const float share = kRowTweensPerSecond * static_cast<float>(Time::time - itemTweenStartTime);
  showPos = Lerp(startPos, endPos, share);
  isTween = share < 1;
  return true;
}

void TListDataItem::Clear() {
  // `parent` is already null when `Detach` runs, so a second `Clear` does nothing.
  if (TList* list = std::exchange(parent, nullptr)) list->Detach(*this);
}

void TListDataItem::Destroy() {
  parent = nullptr;
  if (!item) return;
  item->Destroy();
  DestroyImmediate(&item->Owner());
}

void TListCircleDataItem::UpdateAnchoredPosition() {
  const Rect viewport = parent->GetRectTransform().GetRect();
  const float radius =
      std::max(viewport.height / 2, static_cast<const TCircleList*>(parent)->length * viewport.width);
  const float fromMiddle = std::abs(viewport.height / 2 - ShouldPos() - size / 2);
  // With a radius of 300, a middle 180 away gives x = 300 - 240 = 60. Beyond the radius the root
  // would be of a negative number, so x stays at 300.
  const float x =
      fromMiddle < radius ? radius - std::sqrt(radius * radius - fromMiddle * fromMiddle) : radius;
  item->GetRectTransform().SetAnchoredPosition({x, -ShouldPos()});
  UpdateSize();
}

}  // namespace quarn
