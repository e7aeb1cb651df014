/*
 * Checks the meshes of straight and curved roads by their vertices, and one curve by its drawn
 * pixels. Road creates a fresh component under the shared canvas, applies the given Lua and runs a
 * frame so that the mesh is filled. The tests then count vertices: four to a quad or dash, two to
 * a cross section.
 */
#include "src/presentation/map/map_roads.h"

#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class MapRoadsTest : public PixelTest {
 protected:
  MapRoadsTest() { Lua("canvas = SceneObject('canvas', Canvas)"); }

  /// The vertices of a new road after the Lua statements have set it up.
  std::span<const UIVertex> Road(std::string_view kind, std::string_view setUp) {
    Lua(fmt::format(
        "road = SceneObject('road'):AddComponent({}) road.transform:SetParent(canvas.transform, false) {} "
        "road:SetVerticesDirty()",
        kind, setUp));
    Frames();
    // The span only views the mesh that the road owns, so it must be read before that mesh is
    // filled again.
    return Eval<MapRoad*>("road")->GetMesh().Vertices();
  }
};

TEST_F(MapRoadsTest, AStraightRoadIsOneQuadOrDashes) {
  const auto solid = Road("TreaPaviSceneRoad", "road.p2 = Vector3(100, 0, 0)");
  ASSERT_EQ(solid.size(), 4U);
  EXPECT_EQ(solid[0].position, (Vector3{0, 20, 0}));
  EXPECT_EQ(solid[3].position, (Vector3{100, -20, 0}));
  EXPECT_EQ(solid[1].uv0, (Vector2{0.77f, 0.3f}));

  // A length of 20 is too short for a dash. In Lua 1 / 0 is infinite and 0 / 0 is NaN, and neither
  // may produce vertices.
  for (const auto& [length, dashes] :
       {std::pair("20", 0U), {"40", 1}, {"100", 4}, {"1 / 0", 0}, {"0 / 0", 0}}) {
    EXPECT_EQ(
        Road("TreaPaviSceneRoad", fmt::format("road.type, road.p2 = 2, Vector3({}, 0, 0)", length)).size(),
        dashes * 4);
  }
}

TEST_F(MapRoadsTest, ACurvedRoadHasACrossSectionForEachStep) {
  const std::string along = "road.p3, road.p4 = Vector3(100, 0, 0), Vector3(100, 0, 0) ";
  const auto strip = Road("MapRoadBezier", along);
  // The default step gives 11 cross sections, both ends included; a step of 0.25 gives 5. A step
  // of 0 is raised to a small minimum, or the walk along the curve would never end, and the
  // tolerance allows for one section more or less from rounding.
  ASSERT_EQ(strip.size(), 22U);
  EXPECT_EQ(strip[0].position, (Vector3{0, -10, 0}));
  EXPECT_NEAR(strip[21].uv0.x, 0.1f, 1e-4f);
  EXPECT_EQ(Road("MapRoadBezier", along + "road.smoothDelta = 0.25").size(), 10U);
  EXPECT_NEAR(Road("MapRoadBezier", along + "road.smoothDelta = 0").size(), 2002, 2);
}

TEST_F(MapRoadsTest, ARoadIsDrawnAlongItsCurve) {
  Road("MapRoadBezier", R"(road.color = Color(1, 0, 0)
       road.p1, road.p2, road.p3, road.p4 = Vector3(-200, 0, 0), Vector3(-200, 400, 0), Vector3(200, 400, 0), Vector3(200, 0, 0))");
  Draw();
  // Halfway along, the curve is at height 0.75 * 400 = 300 above the center (450, 800). The second
  // pixel lies 100 below it, inside the arch.
  EXPECT_THAT(Pixel(450, 1100), IsColor({1, 0, 0}));
  EXPECT_THAT(Pixel(450, 1000), testing::Not(IsColor({1, 0, 0})));
}

}  // namespace
}  // namespace quarn
