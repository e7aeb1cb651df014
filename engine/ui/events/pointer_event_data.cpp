/*
 * Describes the event data to scripts, so that they can read what a handler is given, or build an
 * event of their own to pass to one.
 */
#include "engine/ui/events/pointer_event_data.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(PointerEventData) {
  // An event built this way starts from the member defaults: a click count of 1, not dragging, and
  // no objects or cameras.
  type.Constructor<>();
  type.Field("pointerId", &PointerEventData::pointerId, Scripts);
  type.Field("position", &PointerEventData::position, Scripts);
  type.Field("delta", &PointerEventData::delta, Scripts);
  type.Field("pressPosition", &PointerEventData::pressPosition, Scripts);
  type.Field("clickCount", &PointerEventData::clickCount, Scripts);
  type.Field("dragging", &PointerEventData::dragging, Scripts);
  type.Field("pressEventCamera", &PointerEventData::pressEventCamera, Scripts);
  type.Field("enterEventCamera", &PointerEventData::enterEventCamera, Scripts);
  type.Field("pointerEnter", &PointerEventData::pointerEnter, Scripts);
  type.Field("pointerPress", &PointerEventData::pointerPress, Scripts);
  type.Field("pointerDrag", &PointerEventData::pointerDrag, Scripts);
}

}  // namespace quarn
