/*
 * Relays pointer events to script callbacks, and uses two flags to tell a drag from a click.
 */
#include "src/ui/behaviours/drag_handler.h"

#include "engine/ui/events/describe_handlers.h"

namespace quarn {

QUARN_DESCRIBE(DragHandler, Component) {
  type.Field("camera", &DragHandler::camera, Authored);
  type.Field("onBeginDrag", &DragHandler::onBeginDrag, ScriptsWrite);
  type.Field("onDrag", &DragHandler::onDrag, ScriptsWrite);
  type.Field("onEndDrag", &DragHandler::onEndDrag, ScriptsWrite);
  type.Field("onClick", &DragHandler::onClick, ScriptsWrite);
  DescribePointerHandlers(type);
}

void DragHandler::OnPointerDown(const PointerEventData&) {
  isHand = true;
  isDrag = false;
}

void DragHandler::OnDrag(const PointerEventData& event) {
  // Without an `onDrag` the movement is not recorded, so the press can still click.
  if (!onDrag || !isHand) return;
  isDrag = true;
  onDrag(event);
}

void DragHandler::OnPointerClick(const PointerEventData&) {
  // The release leaves `isDrag` alone, so it still describes the press when the click arrives.
  if (!isDrag) onClick();
}

}  // namespace quarn
