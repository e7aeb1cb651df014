#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/controls/authored_call.h"
#include "engine/ui/events/pointer_handlers.h"
#include "engine/ui/graphic.h"

namespace quarn {

struct ColorBlock {
  Color normalColor = kWhite;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  ///< Seconds of real time.
};

/// Where one is absent, the image shows its own sprite.
struct SpriteState {
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;
};

/// Names of clips.
struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

/// The base of the controls: it takes presses, and shows whether it is at rest, pressed or disabled.
/// A subclass that overrides a hook or a handler calls this class's.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition {
    None,
    ColorTint,   ///< Tints `targetGraphic` by `colors`.
    SpriteSwap,  ///< Shows the sprites of `spriteState` on `targetGraphic`, an image.
    Animation,   ///< Has the object's animator play `animationTriggers`.
  };

  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  ///< The object's own graphic, unless another is set.
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;

  /// A control that is not interactable still takes presses, and does nothing with them.
  bool Interactable() const { return interactable; }
  virtual void SetInteractable(bool on);

  /// Whether the user can work it: running, interactable, and locked by no canvas group.
  bool IsUsable() const;

  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Look { Normal, Pressed, Disabled };

  Look DueLook() const;
  void RefreshLook();
  void Show(Look look, bool atOnce);
  void Tint(Color tint, bool atOnce);
  Routine FadeRoutine(Color tint);

  bool interactable = true;
  bool isHeld = false;
  bool isPointerInside = false;
  Look shownLook = Look::Normal;
  RoutineHandle fading;
};

}  // namespace quarn
