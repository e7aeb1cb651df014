#include "tests/support/touch_test.h"

namespace quarn {
namespace {

using TScrollerTest = TouchTest;

TEST_F(TScrollerTest, TheEndOfADragReportsThePointersLastMovement) {
  BuildScreen(
      Box("pane", {0, 0, 400, 400}, R"({"type": "Image"}, {"type": "TScroller"}, {"type": "TScrollEvent"})"));
  Lua(R"(ends, events = {}, pane:GetComponent(TScrollEvent)
         events.onEndDrag = function(delta) ends[#ends + 1] = delta end)");
  // The last frame of the drag moves the finger from (200, 100) to (210, 130).
  Press({100, 100});
  MoveTo({150, 100});
  MoveTo({200, 100});
  Release({210, 130});
  Lua("equal(#ends, 1) near(ends[1], Vector2(10, 30)) events:OnDestory()");
  Drag({100, 100}, {200, 300});
  Lua("equal(#ends, 1)");
}

}  // namespace
}  // namespace quarn
