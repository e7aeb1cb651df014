#pragma once

#include "engine/ui/graphic.h"

namespace quarn {

/// Fades, locks or lets pointers through everything on and below its object. Nested groups combine.
class CanvasGroup : public Component, public IRaycastFilter {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  float Alpha() const { return alpha; }

  /// Held to 0..1.
  void SetAlpha(float value) { alpha = Clamp01(value); }

  /// False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const SceneObject& object);

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha = 1;
};

}  // namespace quarn
