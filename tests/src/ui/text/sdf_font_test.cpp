/*
 * Tests SDFFont, which turns a text into quads from a prepared glyph atlas. The fixture fills a
 * small font by hand, and `Corners` generates a text into the shared stream and gives one point
 * for each quad. `At` then reads single vertices of that same stream, so it describes the latest
 * generated text. Settings in `info` also carry over from one call to the next within a test.
 */
#include "src/ui/text/sdf_font.h"

#include "engine/base/unicode.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// At half scale: glyphs are 15 wide and advance by 20, "1" by 10, and lines are 32 apart.
class SDFFontTest : public EngineTest {
 protected:
  SDFFontTest() {
    font.pointSize = 64;
    font.lineHeight = 64;
    for (const char id : std::string_view("AB2,"))
      font.charInfos.push_back({id, {0, 0, 0.5f, 0.5f}, kQuad, 40});
    font.charInfos.push_back({'1', {0, 0, 0.5f, 0.5f}, kQuad, 20});
    // The fallback glyph has its own corner of the atlas, so a test can recognise it by its uv.
    font.charInfos.push_back({'?', {0.5f, 0.5f, 0.5f, 0.5f}, kQuad, 60});
    // The negative uv makes this entry count as absent, although the character is listed.
    font.charInfos.push_back({'Z', {-1, 0, 0.5f, 0.5f}, kQuad, 40});
  }

  /// The bottom left corner of each quad.
  std::vector<Vector2> Corners(std::string_view text) {
    font.Generate(stream, text, info);
    std::vector<Vector2> corners;
    // A quad takes six vertices, the first of which is its bottom left corner.
    for (int i = 0; i < stream.VertexCount(); i += 6) corners.push_back(ToVector2(At(i).position));
    return corners;
  }

  const UIVertex& At(size_t vertex) const { return stream.Vertices()[vertex]; }

  static constexpr Rect kQuad{0, -64, 30, 64};
  SDFFont& font = Create<SDFFont>();
  SDFGenerateInfo info{.rect = {0, -100, 100, 100}, .fontSize = 32};
  VertexStream stream;
};

TEST_F(SDFFontTest, CoversATextWhenEveryGlyphIsInTheAtlas) {
  // An empty text and white space need no glyph, but a null text is refused.
  EXPECT_TRUE(font.CheckCouldSDF(""));
  EXPECT_TRUE(font.CheckCouldSDF("A B\r\n\t\u3000"));
  EXPECT_FALSE(font.CheckCouldSDF("AC"));
  EXPECT_FALSE(font.CheckCouldSDF("Z"));
  EXPECT_FALSE(font.CheckCouldSDF(std::nullopt));

  auto& faulty = Create<SDFFont>();
  faulty.charInfos = {{'A'}, {'A'}};
  EXPECT_THAT(ErrorOf([&] { faulty.CheckCouldSDF("A"); }), HasSubstr("two glyphs"));
}

TEST_F(SDFFontTest, RemovesColourPairsAndNothingElse) {
  const struct {
    std::string text;
    std::string shown;  // Empty for the text itself.
    std::vector<RichTextInfo> runs;
  } cases[]{
      {"<color=red>x<color=blue>y</color>z</color>", "xyz", {{0, 3, kRed}, {1, 1, kBlue}}},
      {"x<color='#00ff00'>y</color><color=\"blue\">z</color>", "xyz", {{1, 1, {0, 1, 0, 1}}, {2, 1, kBlue}}},
      {"<size=9>a<color=red>x</color></size>", "<size=9>ax</size>", {{9, 1, kRed}}},
      {"<color=# 80ff0000 >x</color><color=#zz>y</color>", "xy", {{0, 1, kRed}, {1, 1, kBlack}}},
      {"<color=red>x</b><color=>y</color>"},
      {"<color=red>x<color=blue>y</color>"},
      {"<color=red>x</color"},
  };
  // A run holds start, length and colour, counted in the text that is left. In the third case
  // `<size=9>` stays and takes 8 units, so x is at 9. Unclosed or mismatched tags leave the text
  // as it was, without runs.
  for (const auto& [text, shown, runs] : cases) {
    std::u16string units = ToUtf16(text);
    std::vector<RichTextInfo> found;
    SDFFont::ParseRich(units, found);
    EXPECT_EQ(ToUtf8(units), shown.empty() ? text : shown);
    EXPECT_EQ(found, runs) << text;
  }
}

TEST_F(SDFFontTest, DeepNestingIsPaintedInnermostFirst) {
  // Quad 0 is blue, the next 20,000 are red, and the two last ones fall after the red tags and
  // after the blue one. The depth would be hard on a parser that recurses for each tag.
  std::string text = "<color=blue>A";
  for (int i = 0; i < 20'000; ++i) text += "<color=red>A";
  for (int i = 0; i < 20'000; ++i) text += "</color>";
  font.Generate(stream, text + "A</color>A", info);
  ASSERT_EQ(stream.VertexCount(), 6 * 20'003);
  EXPECT_EQ(At(0).color, ToColor32(kBlue));
  EXPECT_EQ(At(6 * 20'000).color, ToColor32(kRed));
  EXPECT_EQ(At(6 * 20'001).color, ToColor32(kBlue));
  EXPECT_EQ(At(6 * 20'002).color, ToColor32(kWhite));
}

TEST_F(SDFFontTest, AdvancesWrapsAndMeasuresAlike) {
  // A space advances by 16 and a tab by 64, so the last A starts at 120.
  EXPECT_EQ(Corners("A A\tA").back().x, 20 + 16 + 20 + 64);
  EXPECT_EQ(Corners("12").back().x, 10);
  EXPECT_EQ(Corners("1,").back().x, 20);
  // B is two lines down, since `\r` and `\n` both break the line: -32 - 2 * 32 = -96.
  EXPECT_EQ(Corners("A\r\nB").back(), (Vector2{0, -96}));
  // C is missing, so the fallback glyph stands in with its advance of 60 / 2 = 30.
  EXPECT_EQ(Corners("CA").back().x, 30);
  EXPECT_EQ(At(0).uv0, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(font.GetPreferredSize("CA", info), (Vector2{30 + 15 + 5, 32}));
  // The width is that of the last line, 15 for B and 5 extra, while the height counts both lines.
  EXPECT_EQ(font.GetPreferredSize("AAAA\n<color=red>B</color>", info), (Vector2{15 + 5, 64}));

  EXPECT_EQ(Corners("AAAAAA").back(), (Vector2{100, -32}));
  info.hWrap = true;
  EXPECT_EQ(Corners("AAAAAA").back(), (Vector2{0, -64}));
  // The width is still that of the unwrapped line, but the height includes the second line made by
  // wrapping.
  EXPECT_EQ(font.GetPreferredSize("AAAAAA", info), (Vector2{100 + 15 + 5, 64}));

  Corners("Z");
  EXPECT_THAT(TakeErrors(), ElementsAre("90 not exist!!!90 Z"));
}

TEST_F(SDFFontTest, AlignsEachLineAndLeavesBreaksAtTheOrigin) {
  info.anchor = TextAnchor::MiddleCenter;
  // AA is 20 + 15 = 35 wide, so it starts at (100 - 35) / 2 = 32.5. The third corner belongs to
  // the line break, whose empty quad isn't moved.
  EXPECT_THAT(Corners("AA\nB"),
              ElementsAre(Vector2{32.5f, -50}, Vector2{52.5f, -50}, Vector2{0, 0}, Vector2{42.5f, -82}));
  info.anchor = TextAnchor::LowerRight;
  // The trailing space doesn't count towards the width: A starts at 100 - 15 = 85. The empty quad
  // of the space moves along with its line.
  EXPECT_THAT(Corners("A "), ElementsAre(Vector2{85, -100}, Vector2{85, -68}));
}

TEST_F(SDFFontTest, CopiesComeFirstAndCarryTheShadersChannels) {
  info.top = kRed;
  info.bottom = kBlue;
  info.itatic = info.isOutLine = info.isShadow = true;
  info.outLineSize = 2;
  info.outColor = {0, 1, 0, 1};
  info.shadowSize = {3, -3};
  info.shadowColor = {0, 0, 1, 0.5f};
  // The order is the shadow's outline, the shadow, the outline and the glyph, so later quads cover
  // earlier ones.
  EXPECT_THAT(Corners("A"), ElementsAre(Vector2{3, -35}, Vector2{3, -35}, Vector2{0, -32}, Vector2{0, -32}));

  for (const size_t outline : {0, 12}) {
    EXPECT_EQ(At(outline).normal, (Vector3{1, 0.2f, 0.32f}));
    EXPECT_EQ(At(outline + 6).normal, (Vector3{0, 0, 0.32f}));
  }
  // The shader takes an outline's colour from the tangent and its alpha from the vertex colour.
  for (const size_t shadow : {0, 6}) {
    EXPECT_EQ(At(shadow).color, (Color32{0, 0, 255, 128}));
    EXPECT_EQ(At(shadow).tangent, (Vector4{0, 0, 1, 1}));
  }
  EXPECT_EQ(At(12).tangent, (Vector4{0, 1, 0, 1}));
  EXPECT_EQ(At(18).tangent, Vector4{});
  EXPECT_EQ(At(18).color, ToColor32(kBlue));
  EXPECT_EQ(At(18 + 2).color, ToColor32(kRed));
  // Slanting moves the top corners by 4 and leaves the bottom ones in place.
  EXPECT_EQ(At(18 + 2).position, (Vector3{15 + 4, 0, 0}));
}

}  // namespace
}  // namespace quarn
