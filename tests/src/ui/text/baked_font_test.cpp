#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "src/ui/text/t_text.h"
#include "tests/support/packed_game.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class BakedFontTest : public PixelTest {
 protected:
  /// Gives the resources, which hold the font because the scene names it.
  std::string Bake(const std::string& recipe) {
    const std::string folder = scratch / "baked";
    PackGame({{"assets/title.sdf", recipe},
              {"scenes/first.json",
               R"([{"name": "a", "components": [{"type": "TText", "sdfFont": {"asset": "title"}}]}])"}},
             folder);
    return ReadFile(JoinPath(folder, AssetBundle::kResourcesFile));
  }
};

TEST_F(BakedFontTest, DrawsItsOutlineAtTheGivenWidth) {
  const std::string recipe = R"({"characters": "一二三 AB"})";
  const std::string resources = Bake(recipe);
  EXPECT_TRUE(Bake(recipe) == resources);
  AssetBundle::OpenBytes("baked", resources);

  auto& text = *Build(R"({"name": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "title", "components": [
        {"type": "TText", "text": "一", "sdfFont": {"asset": "title"}, "fontSize": 200, "color": [1, 0, 0, 1],
         "horizontalOverflow": "Overflow", "isOutLine": true, "outLineDistance": [10, 0],
         "outLineColor": [0, 1, 0, 1]}]}]})")
                    .GetComponentInChildren<TText>();
  Draw();
  ASSERT_TRUE(text.IsOnSDFPath());

  // Upwards through the middle of the stroke, which is about 16 pixels thick.
  const Vector2 middle = TEffectUtils::GetRect(text.GetMesh().Vertices()).Center();
  const Vector3 point = text.GetTransform().TransformPoint(ToVector3(middle));
  const auto above = [&](int pixels) { return Pixel(ToInt(point.x), ToInt(point.y) + pixels); };
  EXPECT_THAT(above(0), IsColor({1, 0, 0}));
  int outline = 0;
  for (int pixels = 0; pixels < 40; ++pixels) outline += above(pixels).g > 0.5f ? 1 : 0;
  EXPECT_NEAR(outline, 10, 1);
  EXPECT_THAT(above(26), IsColor(Pixel(0, 0)));

  text.ChangeGray(1);
  Draw();
  EXPECT_THAT(above(0), IsColor({0.3f, 0.3f, 0.3f}));
}

TEST_F(BakedFontTest, AFaultyRecipeFailsThePack) {
  for (const char* recipe : {R"({"font": "absent"})", R"({"pointSize": 0})", R"({"characters": "\u0e01"})"}) {
    EXPECT_THAT(ErrorOf([&] { Bake(recipe); }), HasSubstr("title.sdf")) << recipe;
  }
}

}  // namespace
}  // namespace quarn
