/*
 * Eases an object's scale to `to` on a press, and back to `from` on a release or when the pointer
 * leaves. `Animate` replaces the routine that is running, and the new one starts from the scale it
 * finds, so an interrupted change goes on without a jump.
 */
#include "src/ui/behaviours/button_scale.h"

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "src/ui/animation/curve_manager.h"

namespace quarn {

QUARN_DESCRIBE(ButtonScale, Component) {
  type.Internal();
  type.Field("from", &ButtonScale::from, Authored);
  type.Field("to", &ButtonScale::to, Authored);
  type.Field("curveName", &ButtonScale::curveName, Authored);
  type.Field("headTime", &ButtonScale::headTime, Authored);
  type.Field("tailTime", &ButtonScale::tailTime, Authored);
  type.Field("target", &ButtonScale::target, Authored);
}

void ButtonScale::OnCreate() {
  btn = Owner().GetComponent<TButton>();
  if (!target) target = &Owner();
  if (!btn) return;
  btn->interactableChanged.AddListener([self = Ref(this)](bool interactable) {
    if (self && !interactable) self->SetScale(self->from);
  });
}

void ButtonScale::SetScale(Vector3 scale) const {
  if (target) target->GetTransform().SetLocalScale(scale);
}

void ButtonScale::Animate(Vector3 end, float seconds, std::optional<std::string_view> curve) {
  if (!target || !Owner().IsActiveSelf() || (btn && !btn->Interactable())) return;
  // Two routines at once would both write the scale in every frame.
  StopRoutine(currentAnim);
  currentAnim = StartRoutine(ScaleRoutine(end, seconds, CurveManager::GetCurveByName(curve)));
}

Routine ButtonScale::ScaleRoutine(Vector3 end, float seconds, AnimationCurve curve) {
  const Vector3 start = target->GetTransform().LocalScale();
  const double startTime = Time::time;
  while (true) {
    // A duration of zero or less counts as finished, which avoids the division and sets the end
    // scale without waiting. Otherwise, 0.05 s into 0.1 s gives 0.5; if the curve also gives 0.5
    // there, a scale going from 1 to 1.1 stands at 1.05.
    const float progress = seconds > 0 ? Clamp01(static_cast<float>(Time::time - startTime) / seconds) : 1;
    const float eased = curve.Evaluate(progress);
    SetScale(start * (1 - eased) + end * eased);
    // The exact comparison is sound, because `Clamp01` gives precisely 1 from the end onwards.
    if (progress == 1) co_return;
    co_await EndOfFrame();
  }
}

}  // namespace quarn
