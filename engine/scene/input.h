#pragma once

#include <span>
#include <string>

#include "engine/base/vector.h"

namespace quarn {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. Positions are pixels of the render resolution, from the bottom left.
struct Touch {
  static constexpr float kMaxPressure = 1;

  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  ///< Since the last frame.
  int tapCount = 1;       ///< How many presses in quick succession at this place, this one included.
  float pressure = kMaxPressure;

  bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Escape, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, F12 };

/// Something that the user did, as the host reports it.
struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, Key, Text, Wheel };

  Kind kind;
  int finger = 0;
  Vector2 position;    ///< In the display's pixels, from the bottom left.
  float pressure = 1;  ///< For `Wheel`, the notches turned away from the user.
  Key key = Key::Escape;
  std::string text;
};

/// What the user is doing in this frame. A mouse is finger 0 while its button is held.
struct Input {
  /// Queues an event for the next frame. A finger begins or ends at most once in a frame, so a press and its
  /// release that arrive together are seen in two.
  static void Post(InputEvent event);

  /// The fingers that are down or were lifted in this frame, oldest first.
  static std::span<const Touch> Touches();

  /// The pointer is the first finger; between presses it stays where it was last seen.
  static Vector2 PointerPosition();
  static bool PointerWentDown();
  static bool PointerIsHeld();

  /// True once a press has been lighter than the maximum, which is all that a plain screen or a mouse
  /// reports.
  static bool FeelsPressure();

  /// Whether the key went down in this frame. The Android back button is `Key::Escape`.
  static bool KeyWentDown(Key key);

  /// This frame's keys and typed text, in the order in which they came.
  static std::span<const InputEvent> Keystrokes();

  static float WheelDelta();

  /// For the frame loop.
  static void BeginFrame();
};

}  // namespace quarn
