/*
 * Checks the custom buttons, tabs, slider, swipe area and arc layout. A test builds a screen from
 * JSON, hooks Lua notes to the callbacks, sends touches or sets properties, and compares the notes
 * or positions. The canvas is 900 by 1600, and expected positions and swipe distances are worked
 * out from that.
 */
#include "src/ui/controls/t_button.h"
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

using Buttons = TouchTest;

TEST_F(Buttons, TButtonReportsEachChangeOnceAndForwardsItsText) {
  BuildScreen(Box("ok", {}, R"({"type": "TButton"}, {"type": "TText"})"));
  TButton& button = *Eval<TButton*>("ok:GetComponent(TButton)");
  button.interactableChanged.AddListener(Eval<Callback<void(bool)>>("note 'interactable'"));
  button.warningChanged.AddListener(Eval<Callback<void(bool)>>("note 'warning'"));
  // The first round sets what is already so and the last repeats the second, so one change of each
  // flag is left to report. Text set before there is a label is dropped, not kept for later.
  Lua(R"(local b = ok:GetComponent(TButton)
         for _, on in ipairs{true, false, false} do b.interactable = on; b.warning = not on end
         b.text = "lost"; equal(b.text, "")
         b.label = ok:GetComponent(TText); b.text = "OK"; equal(b.label.text, "OK"))");
  EXPECT_EQ(TakeNotes(), "interactable:false warning:true");
}

TEST_F(Buttons, AHoverButtonIsDraggedInsideItsCanvasWithoutClicking) {
  BuildScreen(
      R"({"name": "ball", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "THoverButton"}]})");
  Lua("hover = ball:GetComponent(THoverButton); hover.onClick:AddListener(note 'click'); "
      "hover.pressureChange = note 'force'");
  Drag({450, 800}, {500, 800});
  Click({500, 800});
  EXPECT_EQ(TakeNotes(), "click");

  Press({500, 800});
  // The ball is 100 wide, so its centre stops 50 from the edges, at 850 and 50. It is switched off
  // during the drag, and the release that follows must not count as a click.
  MoveTo({5000, -5000});
  Lua("near(ball.transform.position, Vector3(850, 50, 0)); ball:SetActive(false)");
  Release({5000, -5000});
  Lua("hover.restoreEvent = note 'restore'; ball:SetActive(true)");

  // The event is posted directly because it has to carry a pressure. The 0.4 is reported as 0.5.
  // The move below goes to where the pointer already is, so no drag begins and the release clicks.
  Input::Post({.kind = InputEvent::Kind::Down, .position = {850, 50}, .pressure = 0.4f});
  Frames();
  MoveTo({850, 50});
  Release({850, 50});
  EXPECT_EQ(TakeNotes(), "restore force:0.5 force:1 restore click restore");
}

TEST_F(Buttons, TabsSelectOneAtATime) {
  const auto tab = [](const std::string& name, float x) {
    return Box(name, {x, 0, 100, 100},
               fmt::format(R"({{"type": "Image"}}, {{"type": "TButton"}},
                              {{"type": "TabBtn", "selectState": {{"ref": "tabs/{0}/{0}Lit"}}}})",
                           name),
               Box(name + "Lit", {}, ""));
  };
  // The inactive child has no tab and takes no number, so b is tab 2 and c is tab 3.
  BuildScreen(
      Box("tabs", {0, 0, 300, 100}, R"({"type": "TabGroup"})",
          tab("a", 0) + R"(, {"name": "off", "active": false},)" + tab("b", 100) + "," + tab("c", 200)));
  Lua(R"(group = tabs:GetComponent(TabGroup)
         group.onTabBtn = note 'tab'
         group.preCheckEvent = function(i) return i ~= 3 end
         group:Init()
         function lit() return {aLit.activeSelf, bLit.activeSelf, cLit.activeSelf} end)");
  // The second click on b changes nothing and is not reported, and preCheckEvent refuses tab 3.
  for (const float x : {150.0f, 150.0f, 250.0f}) Click({x, 50});
  // One past the last tab is a valid index that lights nothing, while 5 and 0 are ignored and
  // leave it at 4. ShowItem lights tab 3 without asking preCheckEvent and without a report.
  Lua(R"(equal(lit(), {false, true, false})
         for _, i in ipairs{4, 5, 0} do group.curIdx = i end
         equal(lit(), {false, false, false}); equal(group.curIdx, 4)
         group:ShowItem(3); equal(lit(), {false, false, true})
         assert(group:GetTabBtn(2).object == b)
         fails("no tab 4", function() group:GetTabBtn(4) end))");
  EXPECT_EQ(TakeNotes(), "tab:2 tab:4");
}

TEST_F(Buttons, TheFollowerOfASliderNeedsAMaskAndARange) {
  BuildScreen(Box("bar", {0, 0, 200, 20},
                  R"({"type": "TSlider", "value": 0.25, "follow": {"ref": "bar/tip"}})",
                  Box("tip", {9, 7, 0, 0}, "")));
  // Without a mask there is no width to measure along, so x is 0 and y is left at 7.
  Lua("near(tip.transform.anchoredPosition, Vector2(0, 7)); slider = bar:GetComponent(TSlider); slider.mask "
      "= bar.transform");
  Frames();
  // A quarter of the mask's 200 is 50. With maxValue at 0 the range is empty and has no share to
  // work out, so x must come out as 0.
  Lua("near(tip.transform.anchoredPosition.x, 50); slider.maxValue = 0");
  Frames();
  Lua("equal(tip.transform.anchoredPosition.x, 0)");
}

TEST_F(Buttons, ASwipeMustCrossItsShareOfTheScreen) {
  BuildScreen(Box("area", {0, 0, 900, 1600}, R"({"type": "TSwipGraphic", "sensity": 0})"));
  Lua("swipe = area:GetComponent(TSwipGraphic); swipe.swipAction = function(v) note(v.x .. ',' .. v.y)() "
      "end");

  // A swipe is measured from where the drag begins: here, half way.
  Drag({400, 800}, {580, 800});
  // The drag above covers 90 from its half-way point, exactly a tenth of 900, which is not enough.
  // This one covers 91 and counts.
  Drag({400, 800}, {218, 800});
  // The sensity of 0 from the template reads as 10, which gives that tenth. With direction 1 only
  // height counts: the next drag rises 150, short of 1600 / 10 = 160, and its 200 sideways are
  // ignored, while the last one rises 200.
  Lua("equal(swipe.sensity, 10); swipe.direction = 1");
  Drag({400, 800}, {0, 1100});
  Drag({400, 800}, {400, 1200});
  EXPECT_EQ(TakeNotes(), "-1,0 0,1");
}

TEST_F(Buttons, ChildrenHangOnAnArc) {
  const auto arc = [](const char* name, const char* fields, const char* children) {
    return Box(name, {}, fmt::format(R"({{"type": "TiledCircleLayOut", {}}})", fields), children);
  };
  // Steps of 30 degrees, and steps so wide that the turn stops.
  BuildScreen(arc("fan", R"("offset": 209.43951)",
                  R"({"name": "a"}, {"name": "off", "active": false}, {"name": "b"}, {"name": "c"})") +
              "," + arc("wide", R"("toCenter": [3, 0], "offset": 5000)", R"({"name": "d"}, {"name": "e"})"));
  // The fan lies on a circle of radius 200 around (0, 200): x is 200 * sin 30 = 100 and y is 200 -
  // 200 * cos 30 = 26.795. The inactive child takes no place. The wide arc has its centre at (200,
  // 0), so toCenter gives a direction and not a distance, and its two children stop a quarter turn
  // to either side.
  Lua(R"(for o, at in pairs{[a] = {100, 26.795}, [b] = {0, 0}, [c] = {-100, 26.795}, [d] = {200, -200}, [e] = {200, 200}} do
           near(o.transform.localPosition, Vector3(at[1], at[2], 0), 0.01)
         end)");
}

TEST_F(Buttons, AHoldButtonReportsEachStepAndNeverClicks) {
  BuildScreen(Box("talk", {0, 0, 100, 100}, R"({"type": "Image"}, {"type": "KelboButton"})"));
  Lua(R"(hold = talk:GetComponent(KelboButton)
         hold.onClick:AddListener(note 'click')
         for _, step in ipairs{"Start", "Canceling", "Restart", "Cancel", "Done"} do hold[step .. "Event"] = note(step) end)");
  Press({50, 50});
  MoveTo({50, 300});
  // Releasing back on the button turns the cancel into a restart first, so the hold ends with
  // Done. Releasing outside, as in the drag below, ends it with Cancel.
  Release({50, 50});
  EXPECT_EQ(TakeNotes(), "Start Canceling Restart Done");
  Drag({50, 50}, {50, 300});
  EXPECT_EQ(TakeNotes(), "Start Canceling Cancel");

  // The handlers accept a nil event. ForceEnd has already finished the hold, so the pointer up
  // after it reports nothing. UpdateEvent runs in the next frame although nothing is held.
  Lua("hold:OnPointerDown(nil); hold:ForceEnd(); hold:OnPointerUp(nil); hold.UpdateEvent = function(b) "
      "note(b.name)() end");
  Frames();
  EXPECT_EQ(TakeNotes(), "Start Done talk");
}

}  // namespace
}  // namespace quarn
