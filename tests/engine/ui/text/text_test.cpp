/*
 * Draws text components on a canvas and checks the pixels, the mesh and the glyph atlas behind
 * them. AddText places a text under the canvas, running frames fills its mesh, and FirstGlyphOf
 * then follows the mesh's texture coordinates into the atlas. Glyphs are compared by their texels
 * and not by their coordinates, since a rebuilt atlas may hold the same glyph elsewhere.
 */
#include "engine/ui/text/text.h"

#include "engine/base/unicode.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text/glyph_atlas.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class TextTest : public PixelTest {
 protected:
  /// A text of 400 by 200 in the middle of a canvas.
  Text& AddText(std::string value, int fontSize) {
    SceneObject& object = SceneObject::New("text");
    auto& text = object.AddComponent<Text>();
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    text.GetRectTransform().SetSizeDelta({400, 200});
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    text.SetFontSize(fontSize);
    text.SetText(std::move(value));
    return text;
  }

  SceneObject& canvas = Build(R"({"name": "canvas", "components": [{"type": "Canvas"}]})");
};

// The characters count up from U+4E00 and take one UTF-16 unit each, so character i of the result
// has quad i.
std::string ChineseCharacters(int first, int count) {
  std::u16string units;
  for (int i = 0; i < count; ++i) units += static_cast<char16_t>(0x4E00 + first + i);
  return ToUtf8(units);
}

/// The texels that the mesh's first quad shows.
std::vector<float> FirstGlyphOf(const Text& text) {
  const auto& texture = dynamic_cast<const Texture2D&>(*text.MainTexture());
  // A quad has six vertices. Vertex 0 is the upper left corner, 1 the upper right, 2 the lower
  // right and 4 the lower left, so 4 and 1 hold the smallest and the largest coordinates.
  const Vector2 min = Scale(text.GetMesh().Vertices()[4].uv0, texture.Size());
  const Vector2 max = Scale(text.GetMesh().Vertices()[1].uv0, texture.Size());
  std::vector<float> texels;
  for (int y = FloorToInt(min.y); y < CeilToInt(max.y); ++y) {
    for (int x = FloorToInt(min.x); x < CeilToInt(max.x); ++x) texels.push_back(texture.GetPixel(x, y).a);
  }
  return texels;
}

TEST_F(TextTest, DrawsUprightInItsColourWithoutAFontOfItsOwn) {
  Text& text = AddText("<color=red>L</color>", 200);
  Draw();
  // The opening tag takes units 0 to 10, so the letter is unit 11.
  const TextQuad glyph = text.CachedGenerator().Quads()[11];
  const auto at = [&](Vector2 fraction) {
    const Vector3 point = text.GetTransform().TransformPoint(ToVector3(glyph.area.PointAt(fraction)));
    return Pixel(ToInt(point.x), ToInt(point.y));
  };
  // Probes the stem near its top, the foot at the lower right, and the empty upper right corner.
  // An L that is upside down or mirrored misses at least one of them.
  EXPECT_THAT(at({0.1f, 0.9f}), IsColor({1, 0, 0}));
  EXPECT_THAT(at({0.9f, 0.05f}), IsColor({1, 0, 0}));
  EXPECT_THAT(at({0.9f, 0.9f}), IsColor(Pixel(0, 0)));
}

TEST_F(TextTest, GlyphsStayRightWhileTheAtlasGrowsAndIsRebuilt) {
  const Text& steady = AddText("永", 40);
  Frames();
  const std::vector<float> expected = FirstGlyphOf(steady);

  // Each round fills about a third of the largest atlas.
  Text& changing = AddText("", 250);
  for (int round = 0; round < 5; ++round) {
    changing.SetText(ChineseCharacters(100 * round, 100));
    Frames();
    EXPECT_EQ(FirstGlyphOf(steady), expected) << round;
    // The last of the 100 characters must have found room as well.
    EXPECT_GT(changing.CachedGenerator().Quads()[99].area.width, 0) << round;
  }

  // More than it can hold at all: some glyphs go missing, and the frames come to rest.
  changing.SetText(ChineseCharacters(0, 600));
  Frames();
  const uint32_t fills = changing.MeshVersion();
  Frames(2);
  // Glyphs without room must not make the text fill its mesh again in each frame.
  EXPECT_EQ(changing.MeshVersion(), fills);
  EXPECT_EQ(FirstGlyphOf(steady), expected);
  const auto& atlas = dynamic_cast<const Texture2D&>(*steady.MainTexture());
  EXPECT_EQ(atlas.Width(), GlyphAtlas::kMaxSide);
  EXPECT_EQ(atlas.GetPixel(0, 0), kWhite);
}

TEST_F(TextTest, IsRenderedAnewForAnotherCanvasScale) {
  const Text& text = AddText("永", 40);
  Frames();
  const size_t texels = FirstGlyphOf(text).size();
  Lua(R"(
    local scaler = canvas:AddComponent(CanvasScaler)
    scaler.referenceResolution = Vector2(450, 800))");
  Frames();
  // Doubling the density would give about four times the texels, whereas a glyph that is merely
  // stretched would keep its count.
  EXPECT_GT(FirstGlyphOf(text).size(), 3 * texels);
}

TEST_F(TextTest, ABitmapFontIsAuthoredAndScalesWithTheFontSize) {
  AddAssets({{"strip.png", PngOf(4, {kWhite, kWhite, kWhite, kWhite})},
             {"digits.json", R"({"type": "BitmapFont", "sprite": {"asset": "strip"},
                                 "glyphs": [["1", [0, 0, 1, 1]], ["2", [1, 0, 3, 1], 4]]})"}});
  const Text& text = *Build(R"({"name": "score", "components": [
      {"type": "Text", "font": {"asset": "digits"}, "fontSize": 10, "text": "1x2"}]})")
                          .GetComponent<Text>();
  Frames();
  Lua(R"(
    local text = score:GetComponent(Text)
    equal({text.preferredWidth, text.preferredHeight, text.mainTexture.name}, {50, 10, "strip"}))");
  // The font has no x, which keeps an empty quad but advances nothing, so the preferred width is
  // 10 for the 1 and 4 * 10 for the 2. The 2 starts at -50 + 10 = -40, is 3 * 10 wide, and shows
  // the strip from texel 1 to 4 of 4, so u runs from 0.25 to 1.
  const UIVertex& topLeft = text.GetMesh().Vertices()[2 * 6];
  const UIVertex& bottomRight = text.GetMesh().Vertices()[2 * 6 + 2];
  EXPECT_EQ(topLeft.position, (Vector3{-40, 50, 0}));
  EXPECT_EQ(topLeft.uv0, (Vector2{0.25f, 1}));
  EXPECT_EQ(bottomRight.position, (Vector3{-10, 40, 0}));
  EXPECT_EQ(bottomRight.uv0, (Vector2{1, 0}));
}

}  // namespace
}  // namespace quarn
