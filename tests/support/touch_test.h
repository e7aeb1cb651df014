#pragma once

#include <string>
#include <string_view>

#include "engine/base/rect.h"
#include "engine/scene/input.h"
#include "tests/support/engine_test.h"

namespace quarn {

/// An `EngineTest` with a user at the screen. Points are screen pixels, and each action runs its frames.
class TouchTest : public EngineTest {
 protected:
  void Press(Vector2 point, int finger = 0) { Finger(InputEvent::Kind::Down, point, finger); }
  void MoveTo(Vector2 point, int finger = 0) { Finger(InputEvent::Kind::Move, point, finger); }
  void Release(Vector2 point, int finger = 0) { Finger(InputEvent::Kind::Up, point, finger); }
  void Click(Vector2 point);

  /// A press, two moves and a release.
  void Drag(Vector2 from, Vector2 to);

  void Type(std::string text);
  void PressKey(Key key);

  /// The template of an object that covers `area`, measured from its parent's lower left corner. `components`
  /// and `children` are the insides of the JSON arrays.
  static std::string Box(std::string_view name, Rect area, std::string_view components,
                         std::string_view children = "");

  /// Wakes these templates under an overlay canvas, which is the root of their references, and runs a frame.
  /// Lua finds every object in the global of its name, and gains `note(label)`: a function that records its
  /// label and its plain arguments for `TakeNotes`.
  SceneObject& BuildScreen(std::string_view children);

  /// Gives, and forgets, the recorded calls, as in "down changed:3 up".
  std::string TakeNotes();

 private:
  void Finger(InputEvent::Kind kind, Vector2 point, int finger);
};

}  // namespace quarn
