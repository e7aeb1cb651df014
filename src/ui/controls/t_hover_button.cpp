/*
 * Lets a button be dragged within its canvas and reports the pressure of touches on it. A press
 * switches on the pressure reports in Update; a release, an exit or disabling switches them off.
 * Dragging is tracked separately, so that a drag does not also count as a click.
 */
#include "src/ui/controls/t_hover_button.h"

#include "engine/scene/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

// Four fifths of the greatest pressure already counts as 1, so a touch at two fifths reports 0.5.
constexpr float kFirmPressure = 0.8f * Touch::kMaxPressure;

}  // namespace

QUARN_DESCRIBE(THoverButton, TButton) {
  type.Field("pressureChange", &THoverButton::pressureChange, ScriptsWrite);
  type.Field("restoreEvent", &THoverButton::restoreEvent, ScriptsWrite);
  DescribePointerHandlers(type);
}

void THoverButton::OnPointerDown(const PointerEventData& event) {
  isPressed = true;
  TButton::OnPointerDown(event);
}

void THoverButton::OnPointerUp(const PointerEventData& event) {
  Restore();
  TButton::OnPointerUp(event);
}

void THoverButton::OnPointerExit(const PointerEventData& event) {
  Restore();
  TButton::OnPointerExit(event);
}

void THoverButton::OnPointerClick(const PointerEventData& event) {
  // The flag is still set if the click of a release arrives before OnEndDrag, and that click is
  // dropped.
  if (!isDraging) TButton::OnPointerClick(event);
}

void THoverButton::OnDrag(const PointerEventData&) {
  // A copy is created at the top of the scene, and may have been put under its canvas since.
  if (!canvas) canvas = Owner().GetComponentInParent<Canvas>();
  RectTransform& rect = GetRectTransform();
  if (!canvas || !rect.Parent() || !rect.Parent()->AsRect()) return;
  const auto point =
      ScreenPointToLocalPoint(*rect.Parent()->AsRect(), Input::PointerPosition(), canvas->EventCamera());
  if (!point) return;

  // Half the spare room on each side of the middle: an 800 wide canvas and a 100 wide button allow
  // x from -350 to 350.
  const Vector2 reach = (canvas->GetRectTransform().SizeDelta() - rect.SizeDelta()) / 2;
  rect.SetAnchoredPosition({Clamp(point->x, -reach.x, reach.x), Clamp(point->y, -reach.y, reach.y)});
}

void THoverButton::OnCreate() {
  TButton::OnCreate();
  canvas = Owner().GetComponentInParent<Canvas>();
}

void THoverButton::OnEnable() {
  restoreEvent();
  TButton::OnEnable();
}

void THoverButton::Update() {
  if (!isPressed || !Input::FeelsPressure()) return;
  const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
  for (const Touch& touch : Input::Touches()) {
    // Touches elsewhere on the screen are passed over; with two fingers on the button, each
    // reports its own pressure.
    if (RectContainsScreenPoint(GetRectTransform(), touch.position, camera)) {
      pressureChange(Clamp01(touch.pressure / kFirmPressure));
    }
  }
}

void THoverButton::OnDisable() {
  // The end of a drag does not reach a hidden button, which would then refuse every click.
  isDraging = isPressed = false;
  TButton::OnDisable();
}

void THoverButton::Restore() {
  // Coming back after sliding off does not resume the reports, since only a new press sets this
  // flag.
  isPressed = false;
  restoreEvent();
}

}  // namespace quarn
