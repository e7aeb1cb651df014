/*
 * Moves `follow` in `AfterUpdate` to the normalized value's share of the mask's width: at 0.25 and
 * 400 wide, its x is 100.
 */
#include "src/ui/controls/t_slider.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TSlider, Slider) {
  type.Field("follow", &TSlider::follow, Authored | Scripts);
  type.Field("mask", &TSlider::mask, Authored | Scripts);
}

void TSlider::AfterUpdate() {
  if (!follow) return;
  const float width = mask ? GetRectTransform().GetRect().width : 0;
  follow->SetAnchoredPosition({width * NormalizedValue(), follow->AnchoredPosition().y});
}

}  // namespace quarn
