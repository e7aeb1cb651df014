/*
 * Gives scripts a callback that runs each time the component is told its rectangle changed.
 */
#include "src/ui/root/on_rect_transform_dimensions_change_dispatcher.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(OnRectTransformDimensionsChangeDispatcher, Component) {
  type.Field("onChange", &OnRectTransformDimensionsChangeDispatcher::onChange, Scripts);
}

}  // namespace quarn
