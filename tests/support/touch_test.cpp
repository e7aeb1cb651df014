/*
 * Plays a user's touches, typing and key presses by posting input events, and runs frames after
 * each one so that the scene has handled it before the next is sent. Screens are built from JSON
 * templates, and what their callbacks receive is gathered in the Lua table `notes`. `BuildScreen`
 * must come before `TakeNotes`, because it creates that table.
 */
#include "tests/support/touch_test.h"

#include <utility>

namespace quarn {
namespace {

// Nil and userdata arguments leave the label alone, as their text would say nothing stable; a 3
// passed to `note("changed")` is recorded as "changed:3".
constexpr std::string_view kLuaNotes = R"lua(
notes = {}
function note(label)
  return function(value)
    local isPlain = value ~= nil and type(value) ~= "userdata"
    notes[#notes + 1] = isPlain and label .. ":" .. tostring(value) or label
  end
end
)lua";

}  // namespace

void TouchTest::Click(Vector2 point) {
  Press(point);
  Release(point);
}

// A drag from (0, 0) to (10, 20) passes (5, 10), each step in frames of its own.
void TouchTest::Drag(Vector2 from, Vector2 to) {
  Press(from);
  MoveTo((from + to) / 2);
  MoveTo(to);
  Release(to);
}

void TouchTest::Type(std::string text) {
  Input::Post({.kind = InputEvent::Kind::Text, .text = std::move(text)});
  Frames();
}

void TouchTest::PressKey(Key key) {
  Input::Post({.kind = InputEvent::Kind::Key, .key = key});
  Frames();
}

// Both anchors sit on the parent's lower left corner, so the position is the offset of the centre:
// a 100 by 40 area whose corner is at (10, 20) gets position (60, 40).
std::string TouchTest::Box(std::string_view name, Rect area, std::string_view components,
                           std::string_view children) {
  return fmt::format(
      R"({{"name": "{}", "components": [{{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                         "anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}}{}{}], "children": [{}]}})",
      name, area.Center().x, area.Center().y, area.width, area.height, components.empty() ? "" : ",",
      components, children);
}

SceneObject& TouchTest::BuildScreen(std::string_view children) {
  Lua(kLuaNotes);
  SceneObject& screen = Build(fmt::format(
      R"({{"name": "screen", "components": [{{"type": "RectTransform"}}, {{"type": "Canvas"}}], "children": [{}]}})",
      children));
  // Objects that share a name also share the global, which keeps the one visited last.
  screen.VisitTree(true,
                   [](SceneObject& object) { LuaState::Main().SetGlobal(object.name, ToValue(object)); });
  Frames();
  return screen;
}

std::string TouchTest::TakeNotes() {
  auto notes = Eval<std::string>("table.concat(notes, ' ')");
  Lua("notes = {}");
  return notes;
}

void TouchTest::Finger(InputEvent::Kind kind, Vector2 point, int finger) {
  Input::Post({.kind = kind, .finger = finger, .position = point});
  Frames();
}

}  // namespace quarn
