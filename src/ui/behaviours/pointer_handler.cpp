/*
 * Turns a held press into numbered long clicks, beside plain callbacks that run whatever the state
 * of the button. A press on a usable button starts the hold, `Update` raises `onLongClick` with 1,
 * 2 and so on, and a release or an exit ends it through `EndHold`, whose result tells how many
 * were raised.
 */
#include "src/ui/behaviours/pointer_handler.h"

#include <utility>

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"

namespace quarn {

QUARN_DESCRIBE(PointerHandler::OnLongClickEvent, EventListeners) { type.Constructor<>(); }
QUARN_DESCRIBE(PointerHandler::OnLongClickCancelEvent, EventListeners) { type.Constructor<>(); }

QUARN_DESCRIBE(PointerHandler, Component) {
  type.Field("onLongClick", &PointerHandler::onLongClick, Scripts);
  type.Field("onLongClickCancel", &PointerHandler::onLongClickCancel, Scripts);
  type.Field("longClickButton", &PointerHandler::longClickButton, Authored | Scripts);
  type.Field("intervalTime", &PointerHandler::intervalTime, Authored | Scripts);
  type.Field("camera", &PointerHandler::camera, Authored);
  type.Field("onPointerDown", &PointerHandler::onPointerDown, ScriptsWrite);
  type.Field("onPointerUp", &PointerHandler::onPointerUp, ScriptsWrite);
  type.Field("onPointerEnter", &PointerHandler::onPointerEnter, ScriptsWrite);
  type.Field("onPointerExit", &PointerHandler::onPointerExit, ScriptsWrite);
}

void PointerHandler::OnPointerDown(const PointerEventData& event) {
  if (onPointerDown) {
    if (!camera) camera = Owner().GetComponentInParent<Camera>();
    const Vector3 point = ToVector3(event.position);
    // Without a camera above, the callback gets the screen position.
    onPointerDown(camera ? camera->ScreenToWorldPoint(point) : point);
  }
  // Once the callback has hidden this component, no release would reach it to end the hold.
  if (!IsActiveAndEnabled() || !IsButtonUsable()) return;
  startTime = Time::time;
  isClickDown = true;
}

void PointerHandler::OnPointerUp(const PointerEventData&) {
  // The hold ends before the callback runs, while the button is checked after it, so a callback
  // that disables the button also silences the events below.
  const int repeats = EndHold();
  onPointerUp(Owner());
  if (!IsButtonUsable()) return;
  // With an `intervalTime` of 0.5, a press of 0.3 s raises 0 and then the cancel event; one of 1.2
  // s raises 1 and 2 on the way, and only the cancel event here.
  if (repeats == 0) onLongClick->Raise(0);
  onLongClickCancel->Raise();
}

void PointerHandler::OnPointerExit(const PointerEventData&) {
  const int repeats = EndHold();
  onPointerExit(Owner());
  if (IsButtonUsable() && repeats > 0) onLongClickCancel->Raise();
}

void PointerHandler::Update() {
  if (isClickDown && Time::time - startTime > intervalTime) {
    // Counted afresh from this frame, so a long frame raises one event and not several.
    startTime = Time::time;
    onLongClick->Raise(++onClickCount);
  }
}

bool PointerHandler::IsButtonUsable() const {
  // Without a `longClickButton` no hold ever starts.
  return longClickButton && longClickButton->IsActiveAndEnabled() && longClickButton->Interactable();
}

int PointerHandler::EndHold() {
  isClickDown = false;
  // Reset as it is read, so ending twice gives 0 the second time, and the next hold counts from 1.
  return std::exchange(onClickCount, 0);
}

}  // namespace quarn
