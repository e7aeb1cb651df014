/*
 * Switches a card's two faces so that just one is on, judged by the card's local turn about y.
 */
#include "src/presentation/scene/td_card_helper.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(TDCardHelper, Component) {
  type.Internal();
  type.Field("front", &TDCardHelper::front, Authored);
  type.Field("back", &TDCardHelper::back, Authored);
}

void TDCardHelper::AfterUpdate() {
  // Brings the angle into -180 to 180: 270 becomes -90, which shows the back, while 90 still shows
  // the front.
  const float angle = std::remainder(GetTransform().LocalEulerAngles().y, 360.0f);
  const bool showsFront = angle > -90 && angle <= 90;
  if (front) front->SetActive(showsFront);
  if (back) back->SetActive(!showsFront);
}

}  // namespace quarn
