/*
 * Checks how text is laid out into lines and quads, with a font whose glyphs can be worked out by
 * hand: at size 20 a letter advances the pen by 10, a line is 20 high and its baseline lies 4
 * above its bottom. A test changes the shared settings, populates the shared generator, and then
 * reads quads, lines or carets of that last layout. Indices count UTF-16 units of the source text,
 * tags included.
 */
#include "engine/ui/text/text_generator.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/unicode.h"
#include "engine/ui/text/font_face.h"
#include "tests/support/block_font.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using Strings = std::vector<std::string>;

/// An area of 50 by 100 whose upper left corner is the origin.
class TextGeneratorTest : public EngineTest {
 protected:
  // Line bounds are UTF-16 indices, so the text is cut in that form and not as UTF-8 bytes.
  Strings LinesOf(std::string_view text) {
    generator.Populate(text, settings);
    Strings lines;
    for (const TextLine& line : generator.Lines()) {
      lines.push_back(ToUtf8(ToUtf16(text).substr(line.start, line.end - line.start)));
    }
    return lines;
  }

  Rect Area(size_t unit) const { return generator.Quads()[unit].area; }

  TextSettings settings{.font = &MakeBlockFont(), .fontSize = 20, .extents = {50, 100}, .pivot = {0, 1}};
  TextGenerator generator;
};

TEST_F(TextGeneratorTest, EveryUnitHasAQuadAndEmptyOnesSitAtThePen) {
  // Units: a is 0, the space 1, the tags 2 to 4 and 7 to 10, the emoji 5 and 6, the newline 11,
  // the wide space 12 and c 13; quad 14 marks the end. The emoji's second half gets an empty quad
  // behind the glyph, at x 30.
  generator.Populate("a <b>\U0001F600</b>\n\u3000c", settings);
  ASSERT_EQ(generator.Quads().size(), 14 + 1);
  EXPECT_EQ(Area(0), (Rect{0, -16, 10, 16}));
  EXPECT_EQ(Area(1), (Rect{10, -16, 0, 0}));
  EXPECT_EQ(Area(2), (Rect{20, -16, 0, 0}));
  EXPECT_EQ(Area(5), (Rect{20, -16, 10, 16}));
  EXPECT_EQ(Area(6), (Rect{30, -16, 0, 0}));
  EXPECT_EQ(Area(12), (Rect{0, -36, 0, 0}));
  EXPECT_EQ(Area(13), (Rect{20, -36, 10, 16}));
  EXPECT_EQ(Area(14), (Rect{30, -36, 0, 0}));
}

TEST_F(TextGeneratorTest, WrapsBetweenWordsAndBetweenChineseCharacters) {
  // The width of 50 holds five characters of 10. Trailing spaces hang past the edge. A comma may
  // not begin a line, so the character before it moves down too, and an opening bracket may not
  // end one. The wide space counts 20 and no longer fits after four letters.
  const Strings cases[]{
      {"abcde"},         {"ab cd   ", "ef"},   {"ab ", "cde"},         {"ab-", "cde"},
      {"abcde", "fg"},   {"天地玄黄天", "地"}, {"天地玄黄", "天，地"}, {"天地玄黄", "（天"},
      {"天地玄", "abc"}, {"abcd", "\u3000"},   {"ab ", "c<b>d</b>e"},  {"ab\r\n", "\n", "c\n", ""},
  };
  for (const Strings& lines : cases) {
    std::string text;
    for (const std::string& line : lines) text += line;
    EXPECT_EQ(LinesOf(text), lines);
  }

  // No character fits, so each gets a line of its own, yet the surrogate pair stays whole.
  settings.extents.x = 0;
  EXPECT_THAT(LinesOf("a\U0001F600b"), ElementsAre("a", "\U0001F600", "b"));
}

TEST_F(TextGeneratorTest, CutsOffLinesThatDoNotFitUnlessTheyMayOverflow) {
  settings.extents.y = 59;
  EXPECT_THAT(LinesOf("a\nb\nc"), ElementsAre("a\n", "b\n"));
  EXPECT_EQ(generator.VisibleCount(), 4);
  EXPECT_EQ(generator.Quads().size(), 4 + 1);
  EXPECT_EQ(generator.Measure("a\nbcd\nc", settings), (Vector2{30, 60}));

  settings.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LinesOf("a\nb\nc").size(), 3);
}

TEST_F(TextGeneratorTest, AlignsEachLineWithoutTheSpaceAtItsWrap) {
  settings.alignment = TextAnchor::LowerRight;
  settings.lineSpacing = 1.5f;
  generator.Populate("abc defg", settings);
  // The space at the wrap is left out, so abc is 30 wide and starts at 50 - 30 = 20. The lower
  // baseline is at -100 + 4 = -96, and the upper one is 20 * 1.5 = 30 above it.
  EXPECT_EQ(Area(0), (Rect{20, -66, 10, 16}));
  EXPECT_EQ(Area(4), (Rect{10, -96, 10, 16}));

  settings.alignment = TextAnchor::MiddleCenter;
  settings.pivot = {0.5f, 0.5f};
  generator.Populate("ab", settings);
  // The area now spans -50 to 50 vertically. A single line stays 20 high despite the spacing, from
  // 10 down to -10, so its baseline is at -6.
  EXPECT_EQ(Area(0), (Rect{-10, -6, 10, 16}));
}

TEST_F(TextGeneratorTest, MarkupColoursAndSizesAndBrokenMarkupIsShown) {
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.color = {1, 1, 1, 0.2f};
  generator.Populate("<color='#ff8000'>a<color=blue>b</color>c</color><size=40>d</size>e", settings);
  // The tags give no alpha, so it comes from the settings: 0.2 * 255 = 51.
  EXPECT_EQ(generator.Quads()[17].color, (Color32{255, 128, 0, 51}));
  EXPECT_EQ(generator.Quads()[30].color, (Color32{0, 0, 255, 51}));
  EXPECT_EQ(generator.Quads()[39].color, (Color32{255, 128, 0, 51}));
  // The larger glyph lowers the baseline of the whole line to -32, where the small e stands too.
  EXPECT_EQ(Area(57), (Rect{30, -32, 20, 32}));
  EXPECT_EQ(Area(65), (Rect{50, -32, 10, 16}));

  for (const std::string broken :
       {"<b>a", "a</b>", "<b>a</i>", "<size=x>a</size>", "<color=no>a</color>", "a<b"}) {
    EXPECT_EQ(generator.Measure(broken, settings).x, 10 * broken.size()) << broken;
  }
  settings.richText = false;
  EXPECT_EQ(generator.Measure("<b>a</b>", settings).x, 80);
}

TEST_F(TextGeneratorTest, CaretsAndPointsFindEachOther) {
  generator.Populate("ab\nc\U0001F600", settings);
  EXPECT_EQ(generator.CaretAt(2), (Rect{20, -20, 0, 20}));
  EXPECT_EQ(generator.CaretAt(3), (Rect{0, -40, 0, 20}));
  EXPECT_EQ(generator.CaretAt(99), (Rect{20, -40, 0, 20}));
  // Points outside the text take the nearest line. On the first line, x 14 is closer to the
  // boundary at 10 than to the one at 20. On the last, x 19 falls behind the emoji, so the index
  // is 6 and not 5, inside the pair.
  EXPECT_EQ(generator.IndexAt({14, 5}), 1);
  EXPECT_EQ(generator.IndexAt({99, -10}), 2);
  EXPECT_EQ(generator.IndexAt({19, -99}), 6);
}

TEST_F(TextGeneratorTest, AFontFileGivesGlyphsInEveryStyleAndDensity) {
  AssetBundle& assets = AddAssets({{"hei.ttc", *FontFace::ReadDefaultFile()}, {"broken.ttf", "no font"}});
  EXPECT_EQ(assets.Load<Font>("broken"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken.ttf")));

  settings = {.font = assets.Load<Font>("hei"), .fontSize = 40, .extents = {500, 100}};
  EXPECT_EQ(generator.Measure("天地", settings).x, 80);
  generator.Populate("l<b>l</b><i>l</i>", settings);
  EXPECT_GT(Area(4).width, Area(0).width);
  EXPECT_GT(Area(12).width, Area(0).width + 3);

  const TextQuad plain = generator.Quads()[0];
  settings.pixelsPerUnit = 2;
  generator.Populate("l", settings);
  // The area is in units and keeps its size, while the glyph takes twice as many texels along its
  // height.
  EXPECT_NEAR(Area(0).height, plain.area.height, 1.5);
  EXPECT_NEAR(generator.Quads()[0].uv.height / plain.uv.height, 2, 0.1);
}

TEST_F(TextGeneratorTest, HostileTextsEnd) {
  settings = {.verticalOverflow = VerticalWrapMode::Overflow, .extents = {50, 100}};
  for (const std::string piece :
       {"<", "<b>", "<size=2000000000>a</size>", "\xED\xA0\x80", "\U0010FFFF", " ", "\n"}) {
    std::string text;
    while (text.size() < 100'000) text += piece;
    generator.Populate(text, settings);
    EXPECT_EQ(generator.Quads().size(), ToUtf16(text).size() + 1) << piece;
  }
}

}  // namespace
}  // namespace quarn
