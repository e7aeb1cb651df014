/*
 * Turns a screen size into the number of pixels per canvas unit. `Canvas` asks for it while
 * fitting, so changed fields show at the next fit, and enabling the scaler fits at once.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace quarn {

QUARN_DESCRIBE(CanvasScaler::ScaleMode) {
  type.Enumerator("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize);
  type.Enumerator("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

QUARN_DESCRIBE(CanvasScaler::ScreenMatchMode) {
  type.Enumerator("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  type.Enumerator("Expand", CanvasScaler::ScreenMatchMode::Expand);
  type.Enumerator("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
}

QUARN_DESCRIBE(CanvasScaler, Component) {
  type.Requires<Canvas>();
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode, Authored | Scripts);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor, Authored | Scripts);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution, Authored | Scripts);
  type.Field("screenMatchMode", &CanvasScaler::screenMatchMode, Authored | Scripts);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, Authored | Scripts);
}

float CanvasScaler::FactorFor(Vector2 screenSize) const {
  // On 1080x2400 with the reference 900x1600 the ratios are 1.2 and 1.5. Expand takes 1.2, for a
  // canvas of 900x2000 units; Shrink takes 1.5, for 720x1600. A match of 0.5 gives the root of
  // 1.8, about 1.34.
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  float factor = 0;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    factor = scaleFactor;
  } else if (screenMatchMode == ScreenMatchMode::Expand) {
    factor = std::min(byWidth, byHeight);
  } else if (screenMatchMode == ScreenMatchMode::Shrink) {
    factor = std::max(byWidth, byHeight);
  } else {
    // A geometric mean, so that twice as wide and half as high cancel out halfway.
    const float match = Clamp01(matchWidthOrHeight);
    factor = std::pow(byWidth, 1 - match) * std::pow(byHeight, match);
  }
  // A zero in the reference or screen size can lead to zero, infinity or NaN, and `Canvas` divides
  // by this factor.
  return factor > 0 && std::isfinite(factor) ? factor : 1;
}

void CanvasScaler::OnEnable() {
  if (auto* canvas = Owner().GetComponent<Canvas>()) canvas->FitToScreen();
}

}  // namespace quarn
