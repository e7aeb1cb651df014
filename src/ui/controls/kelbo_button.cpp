/*
 * Follows one press through three states and tells a handler at each change. A press starts
 * inside, Cross moves it between inside and outside, and the release ends it as done or cancelled
 * according to where it was. Each override also passes its event on to Button.
 */
#include "src/ui/controls/kelbo_button.h"

#include <utility>

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(KelboButton, Button) {
  type.Field("StartEvent", &KelboButton::startEvent, ScriptsWrite);
  type.Field("CancelingEvent", &KelboButton::cancelingEvent, ScriptsWrite);
  type.Field("RestartEvent", &KelboButton::restartEvent, ScriptsWrite);
  type.Field("CancelEvent", &KelboButton::cancelEvent, ScriptsWrite);
  type.Field("DoneEvent", &KelboButton::doneEvent, ScriptsWrite);
  type.Field("UpdateEvent", &KelboButton::updateEvent, ScriptsWrite);
  type.Method("ForceEnd", &KelboButton::ForceEnd);
  type.Method("Update", &KelboButton::Update);
}

void KelboButton::ForceEnd() {
  // Idle is set before the handler runs, so neither the later release nor a crossing finds a hold
  // to report.
  status = Status::Idle;
  doneEvent(*this);
}

void KelboButton::OnPointerDown(const PointerEventData& event) {
  status = Status::HeldInside;
  startEvent(*this);
  Button::OnPointerDown(event);
}

void KelboButton::OnPointerExit(const PointerEventData& event) {
  Cross(Status::HeldInside, Status::HeldOutside, cancelingEvent);
  Button::OnPointerExit(event);
}

void KelboButton::OnPointerEnter(const PointerEventData& event) {
  Cross(Status::HeldOutside, Status::HeldInside, restartEvent);
  Button::OnPointerEnter(event);
}

void KelboButton::OnPointerUp(const PointerEventData& event) {
  // The state is taken and reset first, so handlers run on an idle button; the two tests use the
  // saved copy.
  const Status held = std::exchange(status, Status::Idle);
  if (held == Status::HeldOutside) cancelEvent(*this);
  if (held == Status::HeldInside) doneEvent(*this);
  Button::OnPointerUp(event);
}

void KelboButton::Cross(Status from, Status to, const Handler& handler) {
  if (status != from) return;
  // First, so that a handler that calls `ForceEnd` has the last word.
  status = to;
  handler(*this);
}

}  // namespace quarn
