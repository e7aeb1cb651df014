#pragma once

#include "src/ui/controls/t_button.h"
#include "src/ui/core/t_image.h"

namespace quarn {

/// The base of the components that give the `TButton` beside them a pressed and a disabled look.
class ButtonSwitch : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { Show(Look::Down); }
  void OnPointerUp(const PointerEventData&) override { Show(Look::Normal); }
  void OnPointerExit(const PointerEventData&) override { Show(Look::Normal); }

  void OnCreate() override;
  void OnEnable() override { Show(Look::Normal); }

 protected:
  enum class Look { Normal, Down, Disable, Warning };

  /// A button that is not interactable shows as disabled, whatever is asked for.
  void Show(Look look);
  virtual void Apply(Look look) = 0;

  template <class T>
  static const T& Pick(Look look, const T& normal, const T& down, const T& disable) {
    return look == Look::Down ? down : look == Look::Disable ? disable : normal;
  }

  Ref<TButton> btn;
};

class ButtonColorSwitch : public ButtonSwitch {
 public:
  Ref<Graphic> target;
  Color normal = kWhite;
  Color down = kWhite;
  Color disable = kWhite;

 private:
  void Apply(Look look) override;
};

class ButtonImageSwitch : public ButtonSwitch {
 public:
  Ref<TImage> image;
  Ref<Sprite> normal;

  /// `normal` stands in for either when it is absent.
  Ref<Sprite> down;
  Ref<Sprite> disable;

  void OnCreate() override;

 private:
  void Apply(Look look) override;
};

/// Switches a text among colour presets, and shows the button's warning too.
class ButtonTextColorSwitch : public ButtonSwitch {
 public:
  Ref<TText> target;
  int normal = 0;
  int down = 0;
  int disable = 0;
  int warning = 0;

  /// Takes the warning colour in place of `target`. When the warning ends, it gets the colour preset that has
  /// the number of its style preset.
  Ref<TText> warningTarget;

  void OnCreate() override;

 private:
  void Apply(Look look) override;
  void ShowWarning(bool on);

  int warningTargetOldId = 0;
};

}  // namespace quarn
