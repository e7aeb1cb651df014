/*
 * Tests TText from its text to its finished mesh, along with FormatInteger and the numbered style
 * presets. The label draws either through the dynamic block font or through an SDFFont, and the
 * choice is made anew for each text. `Show` sets a text, lets a frame rebuild the mesh and gives
 * the quads, so the expected counts and positions follow the order in which cuts, lines and
 * effects are applied. Scripts reach the same label as `t`, and fields set there last until the
 * test ends.
 */
#include "src/ui/text/t_text.h"

#include "engine/render/material.h"
#include "engine/scene/rect_transform.h"
#include "src/ui/text/format_integer.h"
#include "tests/support/block_font.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

/// A text of 100 by 50 in the block font, whose upper left corner is the origin. Lua knows it as `t`.
class TTextTest : public EngineTest {
 protected:
  // The members are initialised before this body runs, so `text` is already built here although it
  // is declared below.
  TTextTest() {
    text.SetFont(&MakeBlockFont());
    Lua("t = label:GetComponent(TText)");
  }

  /// The bounds of each quad.
  std::vector<Rect> Show(std::string value) {
    text.SetText(std::move(value));
    // Marks the mesh for rebuilding even if the text is the same, as when a test only changes a
    // field and shows "aa" again.
    text.SetVerticesDirty();
    Frames();
    std::vector<Rect> quads;
    const std::span<const UIVertex> vertices = text.GetMesh().Vertices();
    for (size_t i = 0; i < vertices.size(); i += 6)
      quads.push_back(TEffectUtils::GetRect(vertices.subspan(i, 6)));
    return quads;
  }

  Color32 ColorOfQuad(size_t quad) const { return text.GetMesh().Vertices()[6 * quad].color; }

  TText& text = *Build(R"({"name": "label", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 50], "pivot": [0, 1]}, {"type": "TText", "fontSize": 20}]})")
                     .GetComponent<TText>();
};

TEST_F(TTextTest, RewritesFontTagsAndMeasures) {
  // Only the opening tag with a quoted # colour is rewritten, while both closing tags are. The
  // height of 40 is two lines of 20, because 13 characters of 10 don't fit into 100.
  Lua(R"(
    t.text = "<font color='#ff0000'>a</font><font color='red'>b</font>"
    equal(t.text, "<color='#ff0000'>a</color><font color='red'>b</color>")
    t.text = nil
    equal(t.text, "")
    equal(t:GetTextHeight("abcdefgh ijkl"), 40)
    near(t:GetTextSize("abc def", 40, 0), Vector2(40, 40))
    near(t:GetTextSize("abc", 200, 35), Vector2(30, 35)))");
}

TEST_F(TTextTest, TakesItsTextFromTheLocalisationHook) {
  Lua(R"(
    TText.getValueFunc = function(key) return ({title = "Keep", wrong = {}})[key] end
    t.isUseMultiLanguage, t.languageKey = true, "title")");
  Frames();
  // A hook result that isn't a string raises an error and keeps the old text, whereas a missing
  // one empties it.
  Lua(R"(
    equal(t.text, "Keep")
    t.languageKey = "wrong"
    fails("string", function() t:SetLocalLanguage() end)
    equal(t.text, "Keep")
    t.languageKey = "unknown"
    t:SetLocalLanguage()
    equal(t.text, ""))");
}

TEST_F(TTextTest, CountsUpUntilItEndsOrATextIsSet) {
  // The second tween replaces the first and shows its start value at once. It runs from 100 to 0
  // in one second, so 50 after 25 frames is half way.
  Lua("t:TweenInt(0, 5, 9) t:TweenIntWithFormat('gold {0}', 100, 0, 1) equal(t.text, 'gold 100')");
  Frames(25);
  EXPECT_EQ(text.GetText(), "gold 50");
  Frames(26);
  EXPECT_EQ(text.GetText(), "gold 0");

  // Setting a text stops the tween even if that text is already shown. A tween without duration
  // goes straight to its end value.
  Lua("t:TweenInt(7, 100, 1) t.text = '7'");
  Frames(5);
  Lua("equal(t.text, '7') t:TweenInt(1, 2147483647, 0) equal(t.text, '2147483647')");
}

TEST(FormatInteger, KnowsTheUsualStylesAndRefusesBrokenFormats) {
  // Doubled braces stand for one. A positive width pads on the left and a negative one on the
  // right, here with two spaces for the five characters.
  EXPECT_EQ(FormatInteger("{{{0}}} [{0,7}] [{0,-7}]", -1234), "{-1234} [  -1234] [-1234  ]");
  EXPECT_EQ(FormatInteger("{0:D8} {0:N0} {0:F1} {0:x}", 1234567), "01234567 1,234,567 1234567.0 12d687");
  // In a custom format % multiplies by 100, and an x that doesn't stand alone is copied as a
  // letter.
  EXPECT_EQ(FormatInteger("{0:00} {0:#,##0} {0:0%} {0:x0.0}", 7), "07 7 700% x7.0");
  for (const char* broken : {"{", "}", "{}", "{1}", "{0,x}", "{0,99999999}", "{0:Q}"}) {
    EXPECT_NE(ErrorOf([&] { FormatInteger(broken, 1); }), "") << broken;
  }
}

TEST_F(TTextTest, ChoosesItsPathTextByText) {
  auto& font = Create<SDFFont>();
  font.texture = &Create<Texture2D>(1, 1);
  font.pointSize = 20;
  font.lineHeight = 30;
  // Only a is in this atlas, so any b sends the whole text to the dynamic font.
  font.charInfos = {{'a', {0, 0, 1, 1}, {0, -30, 7, 30}, 7}};
  text.sdfFont = &font;
  text.isUnderLine = true;
  const auto isDrawnAsSDF = [&] {
    const bool hasShader =
        text.GetMaterial()->GetShader() == TEffectUtils::DefaultSDFGraphicMaterial().GetShader();
    // Shader and texture have to change together, or glyphs would be sampled from the wrong atlas.
    EXPECT_EQ(hasShader, text.MainTexture() == font.texture);
    return hasShader;
  };

  // There is no quad for the underline here, although it is switched on. The dynamic path adds one
  // for "ab" below.
  EXPECT_THAT(Show("a"), ElementsAre(Rect{0, -30, 7, 30}));
  EXPECT_TRUE(isDrawnAsSDF());
  EXPECT_EQ(text.PreferredWidth(), 7 + 5);

  EXPECT_EQ(Show("ab").size(), 2 + 1);
  EXPECT_FALSE(isDrawnAsSDF());
  EXPECT_EQ(text.PreferredWidth(), 20);

  Show("aa");
  EXPECT_TRUE(isDrawnAsSDF());
  text.forceDynamic = true;
  Show("aa");
  EXPECT_FALSE(isDrawnAsSDF());

  Lua("t.forceDynamic = false t.text = nil");
  EXPECT_FALSE(isDrawnAsSDF());
}

TEST_F(TTextTest, FoldsAVerticalRunIntoColumns) {
  Lua(R"(
    label.transform.sizeDelta = Vector2(10, 50)
    t.verticalOverflow, t.isRevert, t.xGap = VerticalWrapMode.Overflow, true, 30)");
  const std::vector<Rect> quads = Show("abcdefghij");
  // Lines are 20 high, so the column of 50 takes three glyphs, starting at 0, -20 and -40. The
  // fourth opens a column 30 further left, and the tenth is in the fourth column at -90.
  EXPECT_EQ(quads[2].Min(), (Vector2{0, -56}));
  EXPECT_EQ(quads[3].Min(), (Vector2{-30, -16}));
  EXPECT_EQ(quads[9].Min(), (Vector2{-90, -16}));
}

TEST_F(TTextTest, TailCutEndsAnOverlongLineInDotsAndTheUnderlineFollows) {
  Lua("t.horizontalOverflow, t.isTailCut = HorizontalWrapMode.Overflow, true");
  // Ten glyphs of 10 fill the width of 100 exactly and are not cut.
  EXPECT_EQ(Show("abcdefghij").size(), 10);

  // The dots are 24 wide, so the eighth glyph is the first to pass 76. A centred line first moves into the
  // rectangle.
  Lua("t.alignment, t.isUnderLine = TextAnchor.UpperCenter, true");
  const std::vector<Rect> quads = Show("abcdefghijklmn");
  // Seven glyphs, three dots and the underline. The dots start at 70 and end at 70 + 24 = 94,
  // which is also the length of the underline.
  ASSERT_EQ(quads.size(), 7 + 3 + 1);
  EXPECT_EQ(quads[7], (Rect{70, -16, 8, 4}));
  EXPECT_EQ(quads[10], (Rect{0, -18, 94, 2}));
}

TEST_F(TTextTest, WrappedTailCutEndsTheLastVisibleLineInDots) {
  Lua("t.isWrapTailCut, t.isStrickLine = true, true");
  // The line break has a quad of its own, so there are 3 + 1 + 10 of them, and one strike line for
  // each of the two lines.
  EXPECT_EQ(Show("abc\nabcdefghij").size(), 14 + 2);

  const std::vector<Rect> quads = Show("abc\nabcdefghijk");
  // The k would need a third line, which a height of 50 doesn't show, so the second line loses its
  // end to the dots.
  ASSERT_EQ(quads.size(), 4 + 7 + 3 + 2);
  EXPECT_EQ(quads[11], (Rect{70, -36, 8, 4}));
  EXPECT_EQ(quads[14].width, 30);
  EXPECT_EQ(quads[15].width, 94);
  EXPECT_FLOAT_EQ(quads[15].Max().y, -20 - 0.4f * 16);

  // No line fits into a height of 5, so nothing is drawn.
  Lua("label.transform.sizeDelta = Vector2(100, 5)");
  EXPECT_THAT(Show("abc"), IsEmpty());
}

TEST_F(TTextTest, EffectsComeInTheirOrder) {
  Lua(R"(
    t.colorType, t.gradientBottomColor, t.color = TTextColorType.Gradient, Color(0, 0, 1, 1), Color(1, 1, 1, 0.2)
    t.isUnderLine, t.isStrickLine, t.strickLineColor = true, true, Color(1, 0, 0, 1))");
  ASSERT_EQ(Show("a").size(), 3);
  // The gradient keeps the alpha of `color`, 0.2 * 255 = 51. It also tints the underline, but the
  // strike line keeps its own opaque red.
  EXPECT_EQ(ColorOfQuad(0), (Color32{255, 255, 255, 51}));
  EXPECT_EQ(ColorOfQuad(1), (Color32{0, 0, 255, 51}));
  EXPECT_EQ(ColorOfQuad(2), (Color32{255, 0, 0, 255}));

  Lua("t.isOutLine, t.outLineDistance, t.isShadow = true, Vector2(1.9, 9), true");
  // The outline makes nine quads of each of the three, and the shadow doubles them.
  EXPECT_EQ(Show("a").size(), 3 * 9 * 2);
}

TEST_F(TTextTest, ScriptsApplyLinesToAnyStream) {
  Show("ab\ncd");
  Lua(R"(
    local stream = VertexStream()
    stream:AddQuad(Rect(0, 0, 10, 10), Color(1, 1, 1, 1), Rect(0, 0, 1, 1))
    t:ApplyLine(stream, 1, Color(1, 1, 1, 1), 0.5)
    equal(stream.currentVertCount, 12))");
}

TEST_F(TTextTest, PresetsApplyByNumber) {
  // No manager exists yet, so the style call must do no harm and the colour falls back to white.
  Lua("TTextStyleManager.SetStyle(1, t) near(TTextStyleManager.GetColor(1), Color(1, 1, 1, 1))");
  Build(R"({"name": "styles", "components": [
      {"type": "TTextStyleManager", "styles": [null, {"ref": "", "type": "TTextStyle"}, null],
       "colors": [{"ref": "", "type": "TTextStyleColor"}, {"ref": "", "type": "TTextStyleColor"}]},
      {"type": "TTextStyle", "fontSize": 33, "fontStyle": "Bold", "isOutLine": true, "color": [0, 1, 0, 1]},
      {"type": "TTextStyleColor", "colorType": "Gradient", "color": [1, 0, 0, 1]}]})");
  // Style 2 is a null entry and colour 0 is refused although the list has one, so neither changes
  // the label. Style 1 sets size, weight and outline but leaves the colour alone: red stays 1
  // although the style is green.
  Lua(R"(
    TTextStyleManager.SetStyle(2, t)
    TTextStyleManager.SetColor(0, t)
    near(TTextStyleManager.GetStyleColor(2), Color(1, 1, 1, 1))
    equal(t.fontStyleID, -1)

    TTextStyleManager.SetStyle(1, t)
    equal({t.fontSize, t.fontStyle, t.isOutLine, t.fontStyleID, t.color.r}, {33, FontStyle.Bold, true, 1, 1})
    TTextStyleManager.SetColor(1, t)
    equal({t.colorType, t.color.g, t.gradientBottomColor.r, t.colorStyleID}, {TTextColorType.Gradient, 0, 0, -1}))");
  EXPECT_THAT(TakeLog(LogLevel::Info),
              ElementsAre("没有这个Text Style 2了，请修改代码重新设置。", "没有这个Color Style 2了"));
  EXPECT_THAT(TakeErrors(), ElementsAre("没有这个Color Style 0了，请修改代码重新设置。"));
}

}  // namespace
}  // namespace quarn
