/*
 * Tests UrlText, which strips link tags from its text, keeps an entry for each link and reports
 * the link under a click. `Modify` finds the entries and their index ranges, and `ModifyRect`
 * turns glyph bounds into one rectangle for each line of a link. The fixture's tests click on the
 * screen and compare the noted keys, while the last two call these static steps directly.
 */
#include "src/ui/text/url_text.h"

#include "tests/support/block_font.h"
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

/// A text of 100 by 50 in the block font, in the screen's lower left corner.
class UrlTextTest : public TouchTest {
 protected:
  UrlTextTest() {
    text.SetFont(&MakeBlockFont());
    Lua("t = label:GetComponent(UrlText) t.OnClick = note('link')");
  }

  std::string LinksHitAt(std::initializer_list<Vector2> points) {
    // The clicks need the link rectangles, which are made when the mesh is built.
    Frames();
    for (const Vector2 point : points) Click(point);
    return TakeNotes();
  }

  UrlText& text = *BuildScreen(Box("label", {0, 0, 100, 50}, R"({"type": "UrlText", "fontSize": 20})"))
                       .GetComponentInChildren<UrlText>();
};

TEST_F(UrlTextTest, ReportsTheLinkUnderAClickOnEachLineThatIsShown) {
  const std::string source =
      "天 see <url=shop>the big</url> <b><url=map>map</url></b> and <url=cut>more</url>";
  text.SetText(source);
  // The lines are 20 high from the top at 50. Clicks on "see", on the space before "map" and below
  // the two visible lines report nothing.
  EXPECT_EQ(LinksHitAt({{25, 40}, {65, 40}, {5, 20}, {35, 20}, {45, 20}, {5, 3}}),
            "link:shop link:shop link:map");
  EXPECT_EQ(text.GetText(), source);
  EXPECT_THAT(TakeLog(LogLevel::Info), testing::Contains("map"));
  Lua(R"(
    local shop, cut = t.entries[1], t.entries[3]
    equal({shop.StartIndex, shop.EndIndex, #shop.Rects, #cut.Rects}, {6, 13, 2, 0})
    t.text = "no links here")");
  EXPECT_EQ(LinksHitAt({{65, 40}}), "");
  Lua("equal(t.entries, nil)");
}

TEST_F(UrlTextTest, FindsItsLabelsOnTheSDFPath) {
  auto& font = Create<SDFFont>();
  font.pointSize = 20;
  font.lineHeight = 20;
  for (int unit = '!'; unit <= '~'; ++unit)
    font.charInfos.push_back({unit, {0, 0, 1, 1}, {0, -20, 10, 20}, 10});
  text.sdfFont = &font;
  text.isShadow = true;
  text.shadowDistance = {40, 0};
  text.SetText("<color=red>a</color> <url=k>b <color=red>c</color>d</url>e");
  // The link spans 20 to 60. Its shadow lies 40 to the right, and the click at 65 shows that it
  // doesn't count.
  EXPECT_EQ(LinksHitAt({{15, 40}, {35, 40}, {65, 40}}), "link:k");
  EXPECT_THAT(text.Entries().at(0).Rects, ElementsAre(Rect{-30, 5, 40, 20}));
}

TEST(UrlText, ATagBeforeAnOverhangingLetterIsNoLine) {
  UrlText::ClickableTextEntry link{"key", 0, 2, {}};
  // The tag's empty quad at 5 is followed by a letter at 4. This step back must not be taken for a
  // new line.
  UrlText::ModifyRect({&link, 1}, {Rect{5, 0, 0, 0}, Rect{4, -2, 6, 10}});
  EXPECT_THAT(link.Rects, ElementsAre(Rect{4, -2, 6, 10}));
}

TEST(UrlText, ShowsMalformedLinksAsWritten) {
  // Copies each pair, because `Modify` rewrites the text it is given.
  for (auto [text, shown] : {std::pair<std::string, const char*>{"<url=a>b</url><url=c>d", "b<url=c>d"},
                             {"</url><url=a>b</url>", "</url>b"},
                             {"<url=x</url><url=a>b</url>", "<url=x</url>b"}}) {
    const auto links = UrlText::Modify(text);
    EXPECT_EQ(text, shown);
    ASSERT_EQ(links.size(), 1) << shown;
    EXPECT_EQ(text.substr(links[0].StartIndex, links[0].EndIndex - links[0].StartIndex), "b");
  }
}

}  // namespace
}  // namespace quarn
