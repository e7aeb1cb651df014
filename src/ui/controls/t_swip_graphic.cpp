/*
 * Measures a drag from its begin position to its end along one axis, and reports a long enough one
 * once, when it ends.
 */
#include "src/ui/controls/t_swip_graphic.h"

#include <cmath>

#include "engine/scene/screen.h"
#include "engine/ui/events/describe_handlers.h"

namespace quarn {

QUARN_DESCRIBE(TSwipGraphic::Axis) {
  type.Enumerator("Horizontal", TSwipGraphic::Axis::Horizontal);
  type.Enumerator("Vertical", TSwipGraphic::Axis::Vertical);
}

QUARN_DESCRIBE(TSwipGraphic, TEmptyGraphic) {
  type.Field("direction", &TSwipGraphic::direction, Authored | Scripts);
  type.Field("sensity", &TSwipGraphic::sensity, Authored | Scripts);
  type.Field("swipAction", &TSwipGraphic::swipAction, ScriptsWrite);
  DescribePointerHandlers(type);
}

void TSwipGraphic::OnEndDrag(const PointerEventData& event) {
  if (sensity <= 0) sensity = kDefaultSensity;
  // Indexes the vectors, so `Horizontal` must stay 0 for x and `Vertical` 1 for y.
  const int axis = static_cast<int>(direction);
  const float travel = (event.position - lastPos)[axis];
  // At sensity 10 and 1080 across, 108 is still no swipe.
  if (std::abs(travel) > Screen::Size()[axis] / sensity) {
    Vector2 way;
    way[axis] = std::copysign(1.0f, travel);
    swipAction(way);
  }
}

}  // namespace quarn
