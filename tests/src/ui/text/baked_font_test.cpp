#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "src/ui/text/t_text.h"
#include "tests/support/packed_game.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

constexpr std::string_view kRecipe = R"({"characters": "一二三 AB"})";

class BakedFontTest : public PixelTest {
 protected:
  /// Gives the resources, which hold the font because the scene names it.
  std::string Bake(std::string_view recipe) {
    const std::string folder = scratch / "baked";
    PackGame({{"assets/title.sdf", std::string(recipe)},
              {"scenes/first.json",
               R"([{"name": "a", "components": [{"type": "TText", "sdfFont": {"asset": "title"}}]},
                   {"name": "Begin", "components": [{"type": "Begin"}]}])"}},
             folder);
    return ReadFile(JoinPath(folder, AssetBundle::kResourcesFile));
  }

  /// Draws a red 一 of the baked font, 200 high, with the given effect fields, and keeps the middle of its
  /// stroke, whose height is about 16 pixels.
  TText& DrawTitle(const std::string& effects) {
    auto& text = *Build(R"({"name": "canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "title", "components": [
          {"type": "TText", "text": "一", "sdfFont": {"asset": "title"}, "fontSize": 200, "color": [1, 0, 0, 1],
           "horizontalOverflow": "Overflow", )" +
                        effects + "}]}]}")
                      .GetComponentInChildren<TText>();
    Draw();
    // The glyph's own quad comes after those of its copies.
    const Rect glyph = TEffectUtils::GetRect(text.GetMesh().Vertices().last(6));
    middle = text.GetTransform().TransformPoint(ToVector3(glyph.Center()));
    return text;
  }

  /// Of the last `Draw`, at a number of pixels above the middle of the stroke.
  Color Above(int pixels) const { return Pixel(ToInt(middle.x), ToInt(middle.y) + pixels); }

  Vector3 middle;
};

TEST_F(BakedFontTest, DrawsItsOutlineAtTheGivenWidth) {
  const std::string resources = Bake(kRecipe);
  EXPECT_TRUE(Bake(kRecipe) == resources);
  AssetBundle::OpenBytes("baked", resources);

  TText& text = DrawTitle(R"("isOutLine": true, "outLineDistance": [10, 0], "outLineColor": [0, 1, 0, 1])");
  ASSERT_TRUE(text.IsOnSDFPath());
  EXPECT_THAT(Above(0), IsColor({1, 0, 0}));
  int outline = 0;
  for (int pixels = 0; pixels < 40; ++pixels) outline += Above(pixels).g > 0.5f ? 1 : 0;
  EXPECT_NEAR(outline, 10, 1);
  EXPECT_THAT(Above(26), IsColor(Pixel(0, 0)));

  text.ChangeGray(1);
  Draw();
  EXPECT_THAT(Above(0), IsColor({0.3f, 0.3f, 0.3f}));
}

TEST_F(BakedFontTest, ShadowsItsOutlineInTheShadowColour) {
  AssetBundle::OpenBytes("baked", Bake(kRecipe));
  TText& text = DrawTitle(R"("isOutLine": true, "outLineDistance": [10, 0], "outLineColor": [0, 1, 0, 1],
               "isShadow": true, "shadowDistance": [0, -60], "shadowColor": [0, 0, 1, 1])");
  ASSERT_TRUE(text.IsOnSDFPath());
  const Color background = Pixel(0, 0);
  const struct {
    int pixels;
    Color color;
  } probes[]{
      {0, {1, 0, 0}},          // the glyph
      {13, {0, 1, 0}},         // its outline
      {-34, background},       // between the outline and the shadow
      {-60 + 13, {0, 0, 1}},   // the shadow of the outline
      {-60, {0, 0, 1}},        // the shadow of the glyph
      {-60 - 13, {0, 0, 1}},   // the shadow of the outline below it
      {-60 - 26, background},  // past the shadow
  };
  for (const auto& [pixels, color] : probes) EXPECT_THAT(Above(pixels), IsColor(color)) << pixels;

  // As an opaque outline's shadow on the dynamic path: the shadow colour at its own alpha, here over black.
  text.shadowColor = {0, 0, 1, 0.5f};
  text.SetVerticesDirty();
  Draw();
  EXPECT_THAT(Above(-60 + 13), IsColor({0, 0, 0.5f}));
}

TEST_F(BakedFontTest, AFaultyRecipeFailsThePack) {
  for (const char* recipe : {R"({"font": "absent"})", R"({"pointSize": 0})", R"({"characters": "\u0e01"})"}) {
    EXPECT_THAT(ErrorOf([&] { Bake(recipe); }), HasSubstr("title.sdf")) << recipe;
  }
}

}  // namespace
}  // namespace quarn
