/*
 * Turns pointer and button events into a look, and the look into a colour, a sprite or a text
 * colour preset. The events pass through `Show`, which puts the disabled look first, and end in
 * the subclass's `Apply`. Subclasses that override `OnCreate` prepare their fields before they
 * call the base, because the base already applies a look.
 */
#include "src/ui/behaviours/button_switches.h"

#include "engine/reflect/describe.h"
#include "src/ui/text/t_text_style_manager.h"

namespace quarn {

QUARN_DESCRIBE(ButtonColorSwitch, Component) {
  type.Internal();
  type.Field("target", &ButtonColorSwitch::target, Authored);
  type.Field("normal", &ButtonColorSwitch::normal, Authored);
  type.Field("down", &ButtonColorSwitch::down, Authored);
  type.Field("disable", &ButtonColorSwitch::disable, Authored);
}

QUARN_DESCRIBE(ButtonImageSwitch, Component) {
  type.Internal();
  type.Field("image", &ButtonImageSwitch::image, Authored);
  type.Field("normal", &ButtonImageSwitch::normal, Authored);
  type.Field("down", &ButtonImageSwitch::down, Authored);
  type.Field("disable", &ButtonImageSwitch::disable, Authored);
}

QUARN_DESCRIBE(ButtonTextColorSwitch, Component) {
  type.Internal();
  type.Field("target", &ButtonTextColorSwitch::target, Authored);
  type.Field("normal", &ButtonTextColorSwitch::normal, Authored);
  type.Field("down", &ButtonTextColorSwitch::down, Authored);
  type.Field("disable", &ButtonTextColorSwitch::disable, Authored);
  type.Field("warning", &ButtonTextColorSwitch::warning, Authored);
  type.Field("warningTarget", &ButtonTextColorSwitch::warningTarget, Authored);
}

void ButtonSwitch::OnCreate() {
  btn = Owner().GetComponent<TButton>();
  Show(Look::Normal);
  if (!btn) return;
  // The argument is not needed, since `Show` asks the button itself and turns `Normal` into
  // `Disable` where it must. This relies on the button having its new state before it raises the
  // event.
  btn->interactableChanged.AddListener([self = Ref(this)](bool) {
    if (self) self->Show(Look::Normal);
  });
}

void ButtonSwitch::Show(Look look) { Apply(btn && !btn->Interactable() ? Look::Disable : look); }

void ButtonColorSwitch::Apply(Look look) {
  if (target) target->SetColor(Pick(look, normal, down, disable));
}

void ButtonImageSwitch::OnCreate() {
  if (!down) down = normal;
  if (!disable) disable = normal;
  ButtonSwitch::OnCreate();
}

void ButtonImageSwitch::Apply(Look look) {
  Sprite* sprite = Pick(look, normal, down, disable);
  // A look without a sprite leaves the image as it is.
  if (image && sprite) image->SetSprite(sprite);
}

void ButtonTextColorSwitch::OnCreate() {
  // Read once, before any warning can recolour the text. A style preset given to it later is not
  // picked up.
  if (warningTarget) warningTargetOldId = warningTarget->fontStyleID;
  ButtonSwitch::OnCreate();
  if (!btn) return;
  btn->warningChanged.AddListener([self = Ref(this)](bool on) {
    if (self) self->ShowWarning(on);
  });
}

void ButtonTextColorSwitch::Apply(Look look) {
  // `Pick` knows nothing of `Warning` and would give `normal` for it, so that look is handled
  // here.
  if (target)
    TTextStyleManager::SetColor(look == Look::Warning ? warning : Pick(look, normal, down, disable), target);
}

void ButtonTextColorSwitch::ShowWarning(bool on) {
  // With `warning` at 3 and a `warningTarget` of style 7, the warning sets colour preset 3 and its
  // end sets 7, while `target` keeps to its usual looks. Only without a `warningTarget` does
  // `target` itself show the warning.
  if (warningTarget) TTextStyleManager::SetColor(on ? warning : warningTargetOldId, warningTarget);
  Show(on && !warningTarget ? Look::Warning : Look::Normal);
}

}  // namespace quarn
