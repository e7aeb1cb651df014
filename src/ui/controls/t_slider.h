#pragma once

#include "engine/ui/controls/slider.h"

namespace quarn {

/// A slider that carries a marker along with its value, such as the glow at the tip of a progress bar.
class TSlider : public Slider {
 public:
  Ref<RectTransform> follow;
  Ref<RectTransform> mask;  ///< Only its presence counts: without one, `follow` stays at 0.

  /// Takes no target graphic of its own accord.
  void OnCreate() override {}
  void AfterUpdate() override;
  void OnDestroy() override { onValueChanged.RemoveAllListeners(); }
};

}  // namespace quarn
