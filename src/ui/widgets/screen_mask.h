#pragma once

#include "engine/ui/events/pointer_handlers.h"
#include "engine/ui/image.h"

namespace quarn {

class TButton;

/// Covers the screen for a tutorial step, and lets only one button through. A click anywhere else closes a
/// spotlight in on that button. The `ShaderAnimation` on the same object should drive the property "radius".
class ScreenMask : public Image, public IPointerClickHandler, public IPointerDownHandler {
 public:
  Ref<TButton> maskBtn;
  Ref<SceneObject> shadow;   ///< Kept for the template.
  float perfectWidth = 100;  ///< The spotlight's radius on a screen of 750 x 1344.

  /// Switches the mask on, unseen, until its button is clicked. A width of 0 keeps the last one.
  void Show(Vector3 worldPos, float width, Callback<void()> finish);

  /// Always its own, whatever has been assigned.
  Material* GetMaterial() const override;

  void OnPointerClick(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& /*event*/) override {}

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void BtnHandlerMaskBtn();
  Routine YieldClick();

  Ref<Material> mat;
  float asp = 1;
  RoutineHandle focusing;
  Callback<void()> finishAction;
};

}  // namespace quarn
