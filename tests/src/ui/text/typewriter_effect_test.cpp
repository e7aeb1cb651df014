/*
 * Tests TypewriterEffect, which reveals a label's text bit by bit, and TextAnimation, which steps
 * through whole strings. The effect writes to the TText on its own object, so the tests read the
 * label frame by frame. A Lua counter, `finishes`, records how often the effect reports its end.
 */
#include "src/ui/text/typewriter_effect.h"

#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class TypewriterTest : public EngineTest {
 protected:
  TypewriterTest() {
    Lua(R"(
      t, w, finishes = label:GetComponent(TText), label:GetComponent(TypewriterEffect), 0
      w.onFinish = function() finishes = finishes + 1 end)");
  }

  /// Each text that is shown, in turn.
  std::vector<std::string> Reveal(const std::string& text) {
    writer.SetFullText(text);
    writer.Restart();
    std::vector<std::string> steps;
    for (int frame = 0; frame < 100; ++frame) {
      Frames();
      // Frames that change nothing are skipped, so the steps don't depend on the typing rate.
      if (steps.empty() || steps.back() != label.GetText()) steps.push_back(label.GetText());
    }
    return steps;
  }

  TText& label = *Build(R"({"name": "label", "components": [
      {"type": "RectTransform"}, {"type": "TText"}, {"type": "TypewriterEffect"}]})")
                      .GetComponent<TText>();
  // Has to follow `label`, since members are initialised in the order of their declaration.
  TypewriterEffect& writer = *label.Owner().GetComponent<TypewriterEffect>();
};

TEST_F(TypewriterTest, KeepsTagsAndSurrogatePairsWhole) {
  // Open tags are closed in each partial text, so that raw markup doesn't show up while typing.
  EXPECT_THAT(Reveal("<color=red>AB</color>C"),
              ElementsAre("<color=red>A</color>", "<color=red>AB</color>", "<color=red>AB</color>C"));
  EXPECT_THAT(Reveal("😀<😀b"), ElementsAre("😀", "😀<", "😀<😀", "😀<😀b"));
  EXPECT_EQ(Reveal("<b>a<i>b</i>c</b>").back(), "<b>a<i>b</i>c</b>");
  label.SetSupportRichText(false);
  EXPECT_THAT(Reveal("<b>a"), ElementsAre("<", "<b", "<b>", "<b>a"));
}

TEST_F(TypewriterTest, HoldsItsRateInUnscaledTime) {
  Lua("Time.timeScale = 0 w:SetFullText('Hello') w:Finish()");
  // The `Finish` before the first frame has reported nothing, and typing goes on although the time
  // scale is 0.
  Frames(14);
  Lua("equal({t.text, finishes, w.isActive}, {'Hell', 0, true})");
  Frames();
  Lua(R"(
    w:Finish()
    equal({t.text, finishes, w.isActive}, {'Hello', 1, false})
    w:SetFullTextWithTime('天地玄黄天', 2)
    equal(w.charsPerSecond, 2)
    w:SetFullTextWithTime('all at once', 0)
    w:ResetToBeginning()
    equal({t.text, finishes}, {'all at once', 2}))");
}

TEST_F(TypewriterTest, FinishHurriesAndReportsTwice) {
  Frames(5);
  // Without a text the effect neither reports an end nor turns inactive.
  Lua("equal({finishes, w.isActive}, {0, true}) w:SetFullText('twenty characters...')");
  Frames();
  // The first report comes at once, with one letter shown, and the second when the hurried typing
  // is done.
  Lua("w:Finish() equal({t.text, finishes}, {'t', 1})");
  Frames(14);
  Lua("equal({t.text, finishes}, {'twenty characters...', 2})");
}

TEST_F(TypewriterTest, TextAnimationShowsEachStringAndRestsOnTheLast) {
  Lua(R"(
    local countdown = label:AddComponent(TextAnimation)
    countdown.text, countdown.texts, countdown.fps = t, {"3", "2", "1"}, 1
    countdown:Play())");
  // Half a second in, each check falls in the middle of a one-second step.
  RunFor(0.5f);
  for (const char* shown : {"3", "2", "1", "1"}) {
    EXPECT_EQ(label.GetText(), shown);
    RunFor(1);
  }
}

}  // namespace
}  // namespace quarn
