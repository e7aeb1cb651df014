/*
 * Raises the button's event on a pointer click, and ignores the click while the control is
 * disabled, switched off or locked by a canvas group.
 */
#include "engine/ui/controls/button.h"

#include "engine/ui/events/describe_handlers.h"

namespace quarn {

QUARN_DESCRIBE(Button, Selectable) {
  type.Field("onClick", &Button::onClick, ScriptsRead);
  type.Field("onClickCalls", &Button::onClickCalls, Authored);
  DescribePointerHandlers(type);
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsUsable()) Raise(*this, onClickCalls, onClick);
}

}  // namespace quarn
