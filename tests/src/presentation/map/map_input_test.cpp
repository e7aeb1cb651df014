/*
 * Drives a large map by posted finger events and by script calls, and checks the anchored position
 * that results. Pivot and anchors lie at the lower left corner, so the position is zero or
 * negative while the map covers the canvas, and the map point under a screen point is (screen -
 * position) / scale. Finger runs a frame after posting, so an event takes effect before the next
 * one arrives. Glides and springs need time to pass, which RunFor supplies.
 */
#include <random>

#include "engine/scene/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "src/presentation/map/map_input_manager.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using Kind = InputEvent::Kind;
using Status = MapInputManager::InputStatus;

/// A map of 9000 x 8000 under a canvas of 900 x 1600, in which a unit is a pixel.
class MapInputTest : public EngineTest {
 protected:
  // The initializer of the member map has built the canvas before this body runs, so the script
  // can find it. The start at (-1000, -1000) leaves room to move in all directions.
  MapInputTest() {
    Lua("map = canvas.transform:GetChild(0):GetComponent(MapInputManager) map:SafeSetMapPos(Vector2(-1000, "
        "-1000))");
    Frames();
  }

  void Finger(Kind kind, Vector2 at, int finger = 0) {
    Input::Post({kind, finger, at});
    Frames();
  }

  /// The first move only begins the drag.
  void Drag(Vector2 step, int steps) {
    Vector2 at{450, 800};
    Finger(Kind::Down, at);
    // The loop posts one move more than steps, since the first doesn't shift the map: a step of
    // -40 with 2 steps drags it by -80.
    for (int i = 0; i <= steps; ++i) Finger(Kind::Move, at += step);
    Finger(Kind::Up, at);
  }

  Vector2 Position() const { return map.GetRectTransform().AnchoredPosition(); }

  MapInputManager& map =
      *Build(R"({"name": "canvas", "components": [{"type": "Canvas"}], "children": [{"components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [9000, 8000]},
      {"type": "TEmptyGraphic"}, {"type": "MapInputManager", "padding": [50, 50]}]}]})")
           .GetComponentInChildren<MapInputManager>();
};

TEST_F(MapInputTest, AReleaseWithinTheThresholdClicksAMapPoint) {
  Lua("clicks = {} map.onClickEvent = function(point) clicks[#clicks + 1] = point end");
  // A release 5.1 away is no click, while one exactly 5 away still is. The point comes from the
  // release: 105 + 1000 and 200 + 1000.
  for (float moved : {5.1f, 5.0f}) {
    Finger(Kind::Down, {100, 200});
    Finger(Kind::Up, {100 + moved, 200});
    Frames();
  }
  Lua("equal(#clicks, 1) near(clicks[1], Vector2(1105, 1200))");
}

TEST_F(MapInputTest, ADragGlidesOnAndSpringsBackFromTheEdge) {
  // With y locked, the 15 in each step must leave y at -1000.
  map.lockY = true;
  Drag({-40, 15}, 2);
  RunFor(1);
  // 80 dragged. The speed smooths to 816, and loses 80 in each of ten frames: 75.2 more.
  EXPECT_LT(Distance(Position(), Vector2{-1155.2f, -1000}), 0.1f);

  map.SafeSetMapPos({-60, -1000});
  // The drag aims at -60 + 40 = -20, inside the padding of 50, so the release has to spring back
  // to -50.
  Drag({20, 0}, 2);
  EXPECT_EQ(map.Status(), Status::Back);
  RunFor(1.1f);
  EXPECT_NEAR(Position().x, -50, 0.01f);
}

TEST_F(MapInputTest, APinchZoomsAboutItsMidpointAndNeverUncoversTheCanvas) {
  Finger(Kind::Down, {450, 700});
  Finger(Kind::Down, {450, 900}, 1);
  // A quarter of the screen's diagonal.
  Finger(Kind::Move, {450, 900 + 458.94f}, 1);
  EXPECT_NEAR(map.currentScale, 1.5f, 1e-3f);
  // The zoom keeps the map point under the first midpoint (450, 800) in place, which is (1450,
  // 1800), although the midpoint itself moves as the second finger does.
  EXPECT_LT(Distance(Position(), Vector2{450 - 1450 * 1.5f, 800 - 1800 * 1.5f}), 1);
  Finger(Kind::Cancel, {450, 900}, 1);
  EXPECT_EQ(map.Status(), Status::None);

  map.scaleRange = {0.01f, 5};
  Finger(Kind::Move, {0, 0});
  Finger(Kind::Down, {900, 1600}, 1);
  Finger(Kind::Move, {1, 1}, 1);
  // The lower limit of 0.01 gives way to the size of the canvas. Less the padding on both sides,
  // the height is 8000 - 100 = 7900, and it must still fill 1600; the width would allow a smaller
  // scale.
  EXPECT_FLOAT_EQ(map.currentScale, 1600.0f / 7900);
}

TEST_F(MapInputTest, ScriptsGlideJumpAndFocus) {
  // Goto centers its point: 450 - 4450 = -4000 and 800 - 5800 = -5000.
  Lua("map:SetGotoFinish(function() arrival = Time.time - start end) start = Time.time "
      "map:Goto(Vector2(4450, 5800), 0)");
  RunFor(1);
  Lua(R"(
    near(arrival, 0.68)
    near(map.transform.anchoredPosition, Vector2(-4000, -5000), 0.01)
    map:MoveTo(Vector2(300, 400))
    map:FocusTo(Vector2(550, 1000), 0.5))");
  RunFor(0.6f);
  // MoveTo puts its point at the lower left corner, giving (-300, -400). FocusTo then brings the
  // screen point (550, 1000) to the center, a shift of (-100, -200). The focus still holds the map
  // after its half second, so this call must not move it.
  Lua("map:SafeSetMapPos(Vector2(0, 0))");
  Frames();
  // The map point at the center is now (850, 1400), so the target lies 47124 to the right, far
  // beyond the map, and the glide must still end.
  Lua("near(map.transform.anchoredPosition, Vector2(-400, -600), 0.01) map:Goto(Vector2(47124 + 850, 1400), "
      "1)");
  RunFor(1.1f);
  EXPECT_EQ(map.Status(), Status::None);
}

TEST_F(MapInputTest, RandomInputNeverLeavesTheBoundsOrLocksTheMap) {
  // The fixed seed lets a failing step, which the assertion prints, be reached again.
  std::mt19937 random(11);
  const auto below = [&](int limit) { return static_cast<float>(random() % limit); };
  // One value in eight is NaN or infinite; the others run from -5000 to 14999, so many lie outside
  // the map.
  const auto wild = [&] { return random() % 8 == 0 ? (random() % 2 ? NAN : INFINITY) : below(20000) - 5000; };
  for (int step = 0; step < 5000; ++step) {
    switch (random() % 16) {
      case 0:
        map.Goto({wild(), wild()}, static_cast<int>(random() % 5) - 1);
        break;
      case 1:
        map.FocusTo({wild(), wild()}, below(3) / 4);
        break;
      case 2:
        map.MoveTo({wild(), wild()});
        break;
      case 3:
        Time::SetScale(below(2));
        break;
      default:
        Finger(static_cast<Kind>(random() % 4), {below(900), below(1600)}, static_cast<int>(random() % 3));
    }
    const Vector2 lowest = Vector2{900, 1600} - Vector2{9000, 8000} * map.currentScale;
    // A NaN position fails these comparisons too.
    ASSERT_TRUE(Position().x <= 0 && Position().y <= 0 && Position().x >= lowest.x &&
                Position().y >= lowest.y)
        << step;
  }

  // Fingers left down by the random steps would turn the drag below into a pinch.
  for (int finger = 0; finger < 3; ++finger) Finger(Kind::Cancel, {}, finger);
  Frames();
  map.SafeSetMapPos({-1000, -1000});
  // Dragging has to work while the game's time stands still.
  Time::SetScale(0);
  Drag({0, 30}, 1);
  EXPECT_LT(Distance(Position(), Vector2{-1000, -970}), 0.1f);
}

}  // namespace
}  // namespace quarn
