/*
 * Turns pointer state and usability into one of three looks, and shows it by a tint, a sprite or a
 * clip. The handlers and SetInteractable store what changed and call RefreshLook, which acts only
 * if the look that is due differs from `shownLook`. Enabling and disabling call Show directly,
 * without a fade.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/motion/clip_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/image.h"

namespace quarn {

QUARN_DESCRIBE(ColorBlock) {
  type.Field("normalColor", &ColorBlock::normalColor, Authored | Scripts);
  type.Field("pressedColor", &ColorBlock::pressedColor, Authored | Scripts);
  type.Field("disabledColor", &ColorBlock::disabledColor, Authored | Scripts);
  type.Field("fadeDuration", &ColorBlock::fadeDuration, Authored | Scripts);
}

QUARN_DESCRIBE(SpriteState) {
  type.Field("pressedSprite", &SpriteState::pressedSprite, Authored | Scripts);
  type.Field("disabledSprite", &SpriteState::disabledSprite, Authored | Scripts);
}

QUARN_DESCRIBE(AnimationTriggers) {
  type.Field("normalTrigger", &AnimationTriggers::normalTrigger, Authored | Scripts);
  type.Field("pressedTrigger", &AnimationTriggers::pressedTrigger, Authored | Scripts);
  type.Field("disabledTrigger", &AnimationTriggers::disabledTrigger, Authored | Scripts);
}

QUARN_DESCRIBE(Selectable::Transition) {
  type.Enumerator("None", Selectable::Transition::None);
  type.Enumerator("ColorTint", Selectable::Transition::ColorTint);
  type.Enumerator("SpriteSwap", Selectable::Transition::SpriteSwap);
  type.Enumerator("Animation", Selectable::Transition::Animation);
}

QUARN_DESCRIBE(Selectable, Component) {
  type.Requires<RectTransform>();
  type.Field("transition", &Selectable::transition, Authored | Scripts);
  type.Field("targetGraphic", &Selectable::targetGraphic, Authored | Scripts);
  type.Field("colors", &Selectable::colors, Authored | Scripts);
  type.Field("spriteState", &Selectable::spriteState, Authored | Scripts);
  type.Field("animationTriggers", &Selectable::animationTriggers, Authored | Scripts);
  type.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable, Authored | Scripts);
  DescribePointerHandlers(type);
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  RefreshLook();
}

bool Selectable::IsUsable() const {
  return IsActiveAndEnabled() && interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  // `isHeld` is left alone on entering and leaving, so a held control looks normal while the
  // pointer is off it and pressed again when it returns.
  isPointerInside = true;
  RefreshLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  isPointerInside = false;
  RefreshLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A subclass's callback may have switched the control off, and then no release will come.
  isHeld = isPointerInside = IsActiveAndEnabled();
  RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  isHeld = false;
  RefreshLook();
}

void Selectable::OnCreate() {
  // A graphic that is already set is kept.
  if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::OnEnable() { Show(DueLook(), true); }

void Selectable::OnDisable() {
  // The release or exit may never reach a control that is off, and a stale press would show when
  // it is enabled again.
  isHeld = isPointerInside = false;
  // DueLook would give Disabled here, as a control that is not running is not usable.
  Show(Look::Normal, true);
}

Selectable::Look Selectable::DueLook() const {
  if (!IsUsable()) return Look::Disabled;
  return isHeld && isPointerInside ? Look::Pressed : Look::Normal;
}

void Selectable::RefreshLook() {
  // A control that is off is left for OnEnable to bring up to date. Skipping an unchanged look
  // also keeps a running fade from starting over.
  if (IsActiveAndEnabled() && DueLook() != shownLook) Show(DueLook(), false);
}

void Selectable::Show(Look look, bool atOnce) {
  shownLook = look;
  const auto pick = [look]<class T>(const T& normal, const T& pressed, const T& disabled) {
    return look == Look::Normal ? normal : look == Look::Pressed ? pressed : disabled;
  };

  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      Tint(pick(colors.normalColor, colors.pressedColor, colors.disabledColor), atOnce);
      break;
    case Transition::SpriteSwap:
      if (Image* image = targetGraphic.As<Image>()) {
        // The normal look has no sprite to override with, so an empty reference brings back the
        // image's own. It is typed because `pick` needs three values of one type.
        image->SetOverrideSprite(pick(Ref<Sprite>(), spriteState.pressedSprite, spriteState.disabledSprite));
      }
      break;
    case Transition::Animation:
      if (auto* animator = Owner().GetComponent<Animator>()) {
        // Bound by position, so the order of the fields in AnimationTriggers matters.
        const auto& [normal, pressed, disabled] = animationTriggers;
        // As its default, the clip also holds for an animator that is switched on after this control.
        animator->defaultClip = pick(normal, pressed, disabled);
        animator->Play(animator->defaultClip);
      }
      break;
  }
}

void Selectable::Tint(Color tint, bool atOnce) {
  // An older fade would otherwise go on writing its own tint over the new one.
  StopRoutine(fading);
  if (!targetGraphic) return;
  if (atOnce) {
    targetGraphic->SetTint(tint);
  } else {
    fading = StartRoutine(FadeRoutine(tint));
  }
}

Routine Selectable::FadeRoutine(Color tint) {
  // Starting from the tint now showing lets a fade that was cut short turn back without a jump.
  const Color start = targetGraphic->Tint();
  // With 0.1 seconds to fade, 0.05 elapsed is halfway. Unscaled time keeps the fade independent of
  // the game's time scale, and a duration of 0 skips the loop.
  for (float elapsed = 0; elapsed < colors.fadeDuration; elapsed += Time::unscaledDeltaTime) {
    targetGraphic->SetTint(Lerp(start, tint, elapsed / colors.fadeDuration));
    co_await NextFrame();
    // The graphic may have been destroyed during the wait.
    if (!targetGraphic) co_return;
  }
  // The loop stops before the full fraction is reached, so the exact tint is set here.
  targetGraphic->SetTint(tint);
}

}  // namespace quarn
