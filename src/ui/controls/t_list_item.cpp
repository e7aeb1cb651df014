/*
 * Exposes the three row types to scripts and passes their clicks to the list. `Init` sets
 * `parent`, and a click does nothing while that is null. A clickable row calls the list's
 * `onClickFunc` with itself and its `id`, while a selectable one overrides the pointer click to
 * call `ChildSelect`.
 */
#include "src/ui/controls/t_list_item.h"

#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "src/ui/animation/t_tween_animation.h"
#include "src/ui/controls/t_list.h"

namespace quarn {
namespace {

/// The rows read nothing of the event, so scripts may leave it out.
template <auto handler>
void HandleWithoutEvent(TListItemClickable& self, const PointerEventData* /*eventData*/) {
  (self.*handler)({});
}

}  // namespace

QUARN_DESCRIBE(TListItem, ReferGameObjects) {
  type.Requires<RectTransform>();
  type.Field("id", &TListItem::id, Authored | Scripts);
  type.Field("totalDuration", &TListItem::totalDuration, Authored | Scripts);
  type.Field("delayWithIndex", &TListItem::delayWithIndex, Authored | Scripts);
  type.Field("startAnimations", &TListItem::startAnimations, Authored | Scripts);
  type.Method("Init", &TListItem::Init);
  type.Method("ResetAnim", &TListItem::ResetAnim);
  type.Method("PlayStartAnim", &TListItem::PlayStartAnim);
}

QUARN_DESCRIBE(TListItemClickable, TListItem) {
  type.Method("ClickHandler", &TListItemClickable::ClickHandler);
  // The call through the member pointer is virtual, so on a `TListItemSelectable` this same entry
  // selects.
  type.Method("OnPointerClick", &HandleWithoutEvent<&TListItemClickable::OnPointerClick>);
  type.Method("OnPointerDown", &HandleWithoutEvent<&TListItemClickable::OnPointerDown>);
  type.Method("OnPointerUp", &HandleWithoutEvent<&TListItemClickable::OnPointerUp>);
}

QUARN_DESCRIBE(TListItemSelectable, TListItemClickable) {
  type.Field("isSelected", &TListItemSelectable::isSelected, Authored | Scripts);
}

void TListItem::Init(TList* list) { parent = list; }

void TListItem::PlayStartAnim() {
  // Loops over a copy, so that code run by `Play` may change `startAnimations`. Null entries are
  // skipped.
  for (const Ref<TTweenAnimation> animation : std::vector(startAnimations)) {
    if (animation) animation->Play();
  }
}

void TListItem::ResetAnim() {
  for (const Ref<TTweenAnimation> animation : std::vector(startAnimations)) {
    if (animation) animation->Stop(1);
  }
}

void TListItemClickable::ClickHandler() {
  if (parent) parent->onClickFunc(this, id);
}

void TListItemSelectable::OnPointerClick(const PointerEventData&) {
  // `isLock` stops a selection, but not the report that `ClickHandler` makes.
  if (parent && !parent->isLock) parent->ChildSelect(id);
}

}  // namespace quarn
