#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Whether the screen has a notch, and the base of the components that correct a layout for one. Each acts
/// once, at its first switch-on on a notched screen.
class NotchAdjust : public Component {
 public:
  static inline float notchWidth = 60;       ///< What a notch takes from the top of the screen, in UI units.
  static inline Vector2 notchBg{825, 1650};  ///< The size of a background on a notched screen.
  static inline bool isNotch = false;        ///< Set by the start-up.

  virtual void Adjust() {}

  void OnEnable() override;

 protected:
  NotchAdjust() = default;

 private:
  bool isAdjusted = false;
};

/// Moves its object.
class NotchAdjustPos : public NotchAdjust {
 public:
  Vector2 _offset;  ///< An x of 0 stands for `notchWidth`.

  void Adjust() override;
};

/// Gives its object another size.
class NotchAdjustSize : public NotchAdjust {
 public:
  Vector2 _size;  ///< (0, 0) stands for `notchBg`.

  void Adjust() override;
};

/// Adds to its object's size.
class NotchAdjustSizeOffset : public NotchAdjust {
 public:
  Vector2 offset;

  void Adjust() override;
};

/// Lets a stretched object reach back under the notch, at every switch-on.
class NoNotchAdjust : public Component {
 public:
  int direct = 1;  ///< The top edge moves up by this many notches.

  void OnEnable() override;
};

}  // namespace quarn
