/*
 * Passes text on to the label and raises an event when the warning or interactable state really
 * changes.
 */
#include "src/ui/controls/t_button.h"

#include <utility>

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TButton, Button) {
  type.Field("label", &TButton::label, Authored | Scripts);
  type.Property("text", &TButton::GetText, &TButton::SetText, Scripts);
  type.Property("warning", &TButton::Warning, &TButton::SetWarning, Scripts);
}

void TButton::SetText(std::string value) {
  if (label) label->SetText(std::move(value));
}

void TButton::SetWarning(bool on) {
  if (std::exchange(warning, on) != on) warningChanged(on);
}

void TButton::SetInteractable(bool on) {
  if (on == Interactable()) return;
  Button::SetInteractable(on);
  // The state is read back after the base setter, so listeners are told what is now in force.
  interactableChanged(Interactable());
}

}  // namespace quarn
