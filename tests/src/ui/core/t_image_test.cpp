/*
 * Loads sprites by name from a small installed game and checks what the image shows, holds and
 * releases. Setting spriteName starts a load that ends some frames later, so the tests call Settle
 * before looking at the result. What is asserted without settling is the state during loading. Lua
 * reaches the image through the global `image`.
 */
#include "src/ui/core/t_image.h"

#include "engine/render/sprite.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

using testing::Contains;

class TImageTest : public EngineTest {
 protected:
  TImageTest() {
    InstallGame({{"atlases/first/wide.svg", SolidSvg(200, 50, "#ff0000")},
                 {"atlases/second/tall.svg", SolidSvg(10, 40, "#0000ff")}});
    Lua("image = SceneObject('icon'):AddComponent(TImage)");
  }

  void Settle() { Frames(6); }
};

TEST_F(TImageTest, ShowsOnlyTheLastNameAndReleasesWhatItHeld) {
  Lua("image.spriteName = 'wide' image.spriteName = 'tall' assert(not image.enabled)");
  Settle();
  Lua(R"(
    tall = image.sprite
    assert(image.enabled and tall.name == 'tall')
    image.enabled = false
    image.spriteName = 'tall'
    assert(image.enabled)
    image.spriteName = 'wide'
    image.spriteName = nil
  )");
  Settle();
  Lua("assert(not image.enabled and not IsAlive(tall)) image.spriteName = 'wide'");
  Settle();
  Lua("wide = image.sprite SceneObject.Destroy(image.object)");
  Settle();
  Lua("assert(wide and not IsAlive(wide))");
}

// Without a sprite, SetRatioSize applies the given size as it is. A request made during a load
// waits for the sprite and is repeated for later ones, until another replaces it: native size also
// holds for 'tall'. Fitting 200 x 50 into 100 x 100 gives 100 x 25.
TEST_F(TImageTest, RequestsMadeWhileLoadingApplyAfterEveryLoad) {
  Lua("image:SetRatioSize(30, 20) near(image.transform.sizeDelta, Vector2(30, 20))");
  Lua("image.spriteName = 'wide' image:SetNativeSize() image.transform.pivot = Vector2(0, 0) "
      "image:SetPivot()");
  Settle();
  Lua(R"(
    near(image.transform.sizeDelta, Vector2(200, 50))
    near(image.transform.pivot, Vector2(0.5, 0.5))
    image.spriteName = 'tall'
  )");
  Settle();
  Lua("near(image.transform.sizeDelta, Vector2(10, 40)) image.spriteName = 'wide' image:SetRatioSize(100, "
      "100)");
  Settle();
  Lua("near(image.transform.sizeDelta, Vector2(100, 25))");
}

TEST_F(TImageTest, AMissingSpriteIsLoggedAndLeavesTheImageHidden) {
  Lua("image.spriteName = 'nothing'");
  Settle();
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("!!!!"));
  EXPECT_THAT(TakeErrors(), Contains("Could not find the sprite nothing"));
  Lua("assert(not image.enabled) image.enabled = true");
  Frames();
  EXPECT_EQ(Eval<TImage*>("image")->GetMesh().VertexCount(), 0);
}

TEST_F(TImageTest, AnAuthoredNameLoadsAndItsCornersAreRounded) {
  const auto& round = *Build(R"({"name": "round", "components": [
    {"type": "TCircleCornerImage", "spriteName": "wide"}]})")
                           .GetComponent<TImage>();
  Settle();
  const VertexStream& mesh = round.GetMesh();
  // One centre and seven points per corner; the 28 points around it make 28 triangles.
  ASSERT_EQ(mesh.VertexCount(), 1 + 4 * 7);
  EXPECT_EQ(mesh.IndexCount(), 3U * 28);
  // The point on the right edge lies 20 above the bottom of a rect 100 high, so its v is 20 / 100
  // = 0.2 of the sprite's area in the texture.
  EXPECT_LT(Distance(mesh.Vertices()[7].position, {50, -30, 0}), 1e-3f);
  EXPECT_LT(Distance(mesh.Vertices()[7].uv0, round.GetSprite()->OuterUv().PointAt({1, 0.2f})), 1e-4f);

  Lua("round:GetComponent(TImage).smoothDelta = 0");
  Frames();
  // `mesh` is a reference, so it shows the rebuilt mesh: the centre and one point per corner.
  EXPECT_EQ(mesh.VertexCount(), 5);
}

}  // namespace
}  // namespace quarn
