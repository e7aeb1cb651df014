#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Decides how many screen pixels a unit of the root canvas on its object covers.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  enum class ScreenMatchMode {
    MatchWidthOrHeight,
    Expand,  ///< The canvas is never smaller than the reference.
    Shrink,  ///< The canvas is never larger than the reference.
  };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  ///< For the constant pixel size.
  Vector2 referenceResolution{900, 1600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  ///< 0 keeps the reference's width, 1 its height.

  /// 1 when the settings give no positive, finite number.
  float FactorFor(Vector2 screenSize) const;

  void OnEnable() override;
};

}  // namespace quarn
