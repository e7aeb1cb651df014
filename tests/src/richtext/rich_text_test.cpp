/*
 * Checks text with inline pictures, from decoding the tags to placing the images, and text drawn
 * with a bitmap font. A tag between two marks becomes one wide space in the shown text, and an
 * image child is laid over that space once the layout is known. Setting the text only marks it as
 * changed, so the tests run frames, or wait for a sprite to load, before they look at the images.
 */
#include "src/richtext/rich_text.h"

#include "src/richtext/bitmap_text.h"
#include "tests/support/block_font.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

TEST(RichText, DecodesTags) {
  const struct {
    const char* source;
    const char* shown;
    const char* pictures;
  } cases[] = {
      {"😀≙coin≙b≙gem≙", "😀　b　", "2:coin:0 4:gem:0 "},
      {"a≙≙b≙", "a≙b", ""},
      {"≙Big Coin,-4≙≙a, +3 ≙≙b,x≙≙c,1,2≙", "　　　　", "0:bigcoin:-4 1:a:3 2:b:0 3:c:0 "},
      {"≙a|b≙c≙never closed", "　c", "0:d83cdf07:0 "},
      {"", "", ""},
  };
  std::vector<RichTextPicItem> items;
  for (const auto& [source, shown, pictures] : cases) {
    // The list is reused, and the empty source at the end shows that a call clears what the last
    // one left.
    EXPECT_EQ(RichText::DecodeTags(source, 20, items), shown);
    std::string found;
    for (const auto& item : items)
      found += fmt::format("{}:{}:{} ", item.index, item.spriteName, item.offsetY);
    EXPECT_EQ(found, pictures);
  }
}

class RichTextTest : public EngineTest {
 protected:
  RichTextTest() {
    InstallGame({{"atlases/ui/coin.svg", SolidSvg(8, 4, "#ff0000")},
                 {"atlases/ui/d83dde00.svg", SolidSvg(8, 8, "#ffff00")},
                 {"assets/digits.json", R"({"type": "BitmapFont", "sprite": {"asset": "coin"},
                                            "glyphs": [["1", [0, 0, 3, 4]]]})"},
                 {"assets/score.json", R"({"name": "score", "components": [{"type": "RectTransform"},
                     {"type": "BitmapTextFont", "fontAtlas": {"asset": "coin"}, "font": {"asset": "digits"}},
                     {"type": "BitmapText", "text": "11", "fontSize": 8,
                      "m_bitmapFont": {"ref": "", "type": "BitmapTextFont"}}]})"}});
  }

  /// A text of 100 by 30 in the block font, whose upper left corner is the origin. Lua knows it as `t`.
  RichText& Add(std::string_view type) {
    RichText& text = *Build(fmt::format(R"({{"name": "label", "components": [
        {{"type": "RectTransform", "sizeDelta": [100, 30], "pivot": [0, 1]}}, {{"type": "{}", "fontSize": 20}}]}})",
                                        type))
                          .GetComponent<RichText>();
    // At size 20 a letter of this font is 10 wide and a placeholder 20, which the positions in the
    // tests build on.
    text.SetFont(&MakeBlockFont());
    Lua("t = label:GetComponent(RichText)");
    return text;
  }
};

TEST_F(RichTextTest, LaysReusedImagesOverThePlaceholders) {
  RichText& text = Add("RichText");
  Lua("t.richText = 'a≙coin≙b≙coin,-4≙\\n≙coin≙'");
  RunUntil("#t.images == 3 and t.images[1].enabled");
  // The first placeholder spans 10 to 30, so its center is 20; the second spans 40 to 60. The
  // sprite of 8 by 4 is fitted to a width of 20 and so is 10 high. The third image is on a second
  // line that the height of 30 can't hold, so its size is zero.
  Lua(R"(
    near(t.images[1].transform.localPosition, Vector3(20, -6, 0))
    near(t.images[1].transform.sizeDelta, Vector2(20, 10))
    near(t.images[2].transform.localPosition, Vector3(50, -10, 0))
    near(t.images[3].transform.sizeDelta, Vector2(0, 0))
    t.horizontalOverflow = HorizontalWrapMode.Overflow
    t.richText = '≙coin≙abcdefgh≙coin≙')");
  // No frame has run since the text changed, so this is still the second picture of the old text.
  EXPECT_EQ(text.picInfos[1].ToString(), "index:3,spriteName:coin,picSize:20");
  Frames();
  // The second coin starts at 20 + 8 * 10 = 100, the right edge, and is hidden. The third image
  // has no tag left but is kept for later use.
  Lua(R"(
    equal(t.transform.childCount, 3)
    for i, shown in ipairs({true, false, false}) do equal(t.images[i].object.activeSelf, shown) end
    SceneObject.Destroy(t.images[1].object))");
  Frames();
  Lua("t.richText = '≙coin≙≙coin≙≙coin≙'");
  Frames();
  // The destroyed image is replaced, while the other two are used again.
  Lua("equal({#t.images, t.transform.childCount}, {3, 3})");
}

TEST_F(RichTextTest, FindsThePlaceholdersOnTheSDFPath) {
  RichText& text = Add("RichText");
  auto& font = Create<SDFFont>();
  font.pointSize = 40;
  font.lineHeight = 48;
  font.charInfos = {{'a', {0, 0, 1, 1}, {0, -40, 14, 40}, 14}};
  text.sdfFont = &font;
  text.isOutLine = true;
  text.SetRichText("a\n<color=red>aa</color>≙coin≙");
  Frames();
  // Size 20 halves the font's measures: two letters take 2 * 7 = 14 and a line takes 24. The color
  // tag takes no width, and the 10s lead to the placeholder's center.
  Lua("near(t.images[1].transform.localPosition, Vector3(14 + 10, -24 - 10, 0))");
}

TEST_F(RichTextTest, MeasuringLeavesTheShownPicturesAlone) {
  Add("EmojiRichText").SetRichText("a≙coin≙");
  Graphic::RebuildAllDirty();
  // Two placeholders and a letter make 50, and the height is raised to the given 35. In a width of
  // 45 they wrap into two lines of 20.
  Lua(R"(
    near(t:GetTextSize("≙x≙≙y≙a", 200, 35), Vector2(50, 35))
    near(t:GetTextSize("≙x≙≙y≙a", 45, 0), Vector2(45, 40))
    equal(t:GetTextHeight("≙abcdefghijkl≙"), 40))");
  Frames();
  Lua("equal(#t.images, 1) near(t.images[1].transform.localPosition, Vector3(20, -6, 0))");
}

TEST_F(RichTextTest, InputTextShowsEmojiAndKeepsTheRawText) {
  EXPECT_EQ(Add("EmojiInputRichText").GetText(), "");
  Lua("t.text = 'a😀'");
  RunUntil("t.images[1] and t.images[1].enabled");
  Lua("equal({t.text, t.richText, t.images[1].spriteName}, {'a😀', 'a≙d83dde00≙', 'd83dde00'})");
  // Assigning richText directly has to update the raw text as well, and a clone must carry the raw
  // text over.
  Lua("t.richText = 'b😀'");
  Frames();
  Lua("equal({t.text, SceneObject.Instantiate(label):GetComponent(RichText).text}, {'b😀', 'b😀'})");
}

TEST_F(RichTextTest, BitmapTextDrawsWithAPackedFont) {
  Lua("Loader.LoadAsset('score', function(loaded) score = SceneObject.Instantiate(loaded) "
      "score:SetActive(true) end)");
  RunUntil("score");
  Frames();
  auto& text = *Eval<Ref<SceneObject>>("score")->GetComponent<BitmapText>();
  // The glyph is 3 by 4, so at size 8 it is doubled to a width of 6, and two of them make 12.
  EXPECT_EQ(text.PreferredWidth(), 12);
  EXPECT_EQ(text.MainTexture(), text.m_bitmapFont->fontAtlas->texture.Get());

  const uint32_t fills = text.MeshVersion();
  // Setting the same font again must not fill the mesh anew, while removing it does so once.
  text.SetBitmapFont(text.m_bitmapFont);
  Frames();
  EXPECT_EQ(text.MeshVersion(), fills);
  text.SetBitmapFont(nullptr);
  Frames();
  EXPECT_EQ(text.MeshVersion(), fills + 1);
  EXPECT_EQ(text.GetFont(), nullptr);
}

}  // namespace
}  // namespace quarn
