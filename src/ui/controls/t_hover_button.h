#pragma once

#include "engine/ui/canvas.h"
#include "src/ui/controls/t_button.h"

namespace quarn {

/// A floating button that can be dragged about its canvas, and reports how hard it is pressed. It expects a
/// parent that fills the canvas, and to be anchored to its middle.
class THoverButton : public TButton, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// In every frame of a press, on a screen that feels pressure: 0 to 1, which a firm press reaches.
  Callback<void(float)> pressureChange;

  /// When the button is switched on, let go or left.
  Callback<void()> restoreEvent;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData&) override { isDraging = true; }
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override { isDraging = false; }

  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Restore();

  Ref<Canvas> canvas;
  bool isDraging = false;
  bool isPressed = false;
};

}  // namespace quarn
