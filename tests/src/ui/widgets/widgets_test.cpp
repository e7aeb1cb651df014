/*
 * Tests small widgets as a script or a player uses them: progress bar, stars, switches, tap
 * effect, reel, spotlight mask and puzzle. Each test builds its own scene, sets fields through Lua
 * and lets frames pass where the widget animates. `Click` calls a button's handler directly,
 * whereas `Tap` sends real input through the screen. Results are read from the objects, or from
 * drawn pixels where the look matters.
 */
#include "engine/scene/input.h"
#include "engine/ui/controls/button.h"
#include "src/ui/widgets/slider_component.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class WidgetsTest : public PixelTest {
 protected:
  void Click(std::string_view button) { Eval<Button*>(button)->onClick(); }

  void Tap(Vector2 at) {
    Input::Post({InputEvent::Kind::Down, 0, at});
    Input::Post({InputEvent::Kind::Up, 0, at});
    // The frames let the posted events reach the widgets before the test goes on.
    Frames(2);
  }
};

TEST_F(WidgetsTest, TheProgressBarRunsThroughItsLevelUps) {
  Build(R"({"name": "o", "components": [{"type": "Slider"}, {"type": "Text"},
            {"type": "SliderComponent", "slider": {"ref": ""}, "progressText": {"ref": ""}}]})");
  // The bar starts at 50, has to fill up twice and ends at 30. The text shows the target at once,
  // while the bar is still at 50.
  Lua(R"(
    bar, levels = o:GetComponent(SliderComponent), 0
    bar:LevelUpDir(50, 0, 100, nil)
    bar:LevelUpAnim(30, 0, 100, 2, function() levels = levels + 1 end)
    equal({bar.value, bar.progressText.text}, {50, "30%"}))");
  RunFor(0.2f);
  Lua("equal(levels, 1)");
  RunFor(0.4f);
  // Without a time gap the animation ends within the call, callback included. In this mode numbers
  // from 10,000 up are shortened, so 12345 reads 1.2万.
  Lua(R"(
    equal({levels, bar.value}, {2, 30})
    bar.timeGap, bar.progressType = 0, SliderComponent.ProgressType.Progress
    bar:LevelUpAnim(12345, 0, 20000, 1, function() levels = levels + 1 end)
    equal({levels, bar.value, bar.progressText.text}, {3, 12345, "1.2万/2.0万"}))");

  // 亿 stands for 100,000,000 and 万 for 10,000. The sign doesn't affect the choice of unit, and
  // smaller numbers are written out.
  for (const auto& [number, text] :
       {std::pair(123456789.0f, "1.2亿"), {-25000, "-2.5万"}, {9999, "9999"}, {-42.5f, "-42.5"}}) {
    EXPECT_EQ(SliderComponent::ShortNum(number), text);
  }
}

TEST_F(WidgetsTest, AProgressBarWithoutTimeReportsEveryLevelUpAtOnce) {
  Build(R"({"name": "o", "components": [{"type": "Slider"},
            {"type": "SliderComponent", "slider": {"ref": ""}, "timeGap": 0}]})");
  // The 2,500 reports must all arrive before `LevelUpAnim` returns.
  Lua(R"(
    bar, levels = o:GetComponent(SliderComponent), 0
    bar:LevelUpAnim(40, 0, 100, 2500, function() levels = levels + 1 end)
    equal({levels, bar.value}, {2500, 40}))");
}

TEST_F(WidgetsTest, StarsChangeTheirLookPastTheSplitAndReuseTheirCopies) {
  Build(R"({"name": "o", "components": [{"type": "StarsComponent", "cbase": {"ref": "star"}}], "children": [
    {"name": "star", "children": [{"name": "1"}, {"name": "2"}], "components": [
      {"type": "ReferGameObjects", "names": ["star1", "star2"], "monos": [{"ref": "star/1"}, {"ref": "star/2"}]}]}]})");
  // `looks` joins the digits in the names of the active parts, so "122" means one star of the
  // first look and two of the second. Seven stars show as two of the second look, those past the
  // split. The five children are the ones made for four stars, hidden when not needed and not
  // destroyed. A cloned object also goes on with the copies it already has. A split of 0 is an
  // error.
  Lua(R"(
    local stars = o:GetComponent(StarsComponent)
    local function looks()
      local text = ""
      for _, part in ipairs(o:GetComponentsInChildren(Transform)) do text = text .. part.name:gsub("%D", "") end
      return text
    end
    stars:SetCount(4) equal(looks(), "1111")
    stars:SetCount(7) equal(looks(), "22")
    stars:SetStarCount(3, 1) equal({looks(), o.transform.childCount}, {"122", 5})
    local twin = SceneObject.Instantiate(o)
    twin:GetComponent(StarsComponent):SetCount(1)
    equal({twin.transform.childCount, #twin:GetComponentsInChildren(ReferGameObjects)}, {5, 1})
    stars:SetCount(0) equal(o.activeSelf, false)
    stars.starSplit = 0
    fails("starSplit", function() stars:SetCount(1) end))");
}

TEST_F(WidgetsTest, SwitchesFollowTheirButtons) {
  Build(R"({"name": "o", "children": [{"name": "knob", "components": [{"type": "Button"}]}], "components": [
    {"type": "Button"}, {"type": "Text"}, {"type": "SwitchOpenComponent", "switchButton": {"ref": "knob"}},
    {"type": "SwitchPageComponent", "txtPageNum": {"ref": ""}, "btnLastPage": {"ref": ""}}]})");
  Lua(R"(switch, pages = o:GetComponent(SwitchOpenComponent), o:GetComponent(SwitchPageComponent)
         switch.onSelectChanged = function(on) state = on end
         equal(pages.txtPageNum.text, "1/1") pages.totalPage = 12)");
  // The switch starts on, so the click turns it off and mirrors the knob with a scale of -1.
  Click("switch.switchButton");
  Click("pages.btnLastPage");
  // A gap of the largest 32-bit integer takes the page to that number without wrapping round to a
  // negative one. With `unLimit` the total is left out of the text.
  Lua(R"(equal({state, switch.switchButton.transform.localScale.x, pages.txtPageNum.text}, {false, -1, "12/12"})
         pages.unLimit, pages.maxGap = true, 2 ^ 31 - 1)");
  Click("pages.btnLastPage");
  Lua("equal(pages.txtPageNum.text, '2147483647')");
}

TEST_F(WidgetsTest, ASwitchTradesTheStylesOfItsLabels) {
  // Style 1 is the big one and style 2 the small one. The numbers are places in the list, whose
  // entry 0 is empty.
  Build(R"({"name": "styles", "components": [
      {"type": "TTextStyleManager", "styles": [null, {"ref": "big", "type": "TTextStyle"}, {"ref": "small", "type": "TTextStyle"}]}],
    "children": [{"name": "big", "components": [{"type": "TTextStyle", "fontSize": 30}]},
                 {"name": "small", "components": [{"type": "TTextStyle", "fontSize": 20}]}]})");
  Build(R"({"name": "o", "components": [{"type": "SwitchOpenComponent", "switchButton": {"ref": "knob"},
      "selectTextStyle": 1, "unselectTextStyle": 2, "selectText": {"ref": "on"}, "unselectText": {"ref": "off"}}],
    "children": [{"name": "knob", "components": [{"type": "Button"}]},
                 {"name": "on", "components": [{"type": "TText"}]}, {"name": "off", "components": [{"type": "TText"}]}]})");
  Lua(R"(switch = o:GetComponent(SwitchOpenComponent)
         function looks()
           local on, off = switch.selectText, switch.unselectText
           return {switch.isSelected, on.fontStyleID, on.fontSize, off.fontStyleID, off.fontSize}
         end)");
  // Off, the label of the on state wears the other style and the other way round.
  Click("switch.switchButton");
  Lua("equal(looks(), {false, 2, 20, 1, 30})");
  Click("switch.switchButton");
  Lua("equal(looks(), {true, 1, 30, 2, 20})");
}

TEST_F(WidgetsTest, OverlappingTapsShowSeparateCopies) {
  Build(
      R"({"name": "o", "components": [{"type": "Canvas"}, {"type": "MouseEffect", "follow": {"ref": "spark"}}],
            "children": [{"name": "spark", "active": false, "components": [{"type": "RectTransform"}]}]})");
  Tap({500, 900});
  Tap({100, 100});
  // Three transforms are active: the canvas and two copies, as the pattern itself stays inactive.
  // The first copy is at (500, 900) less the screen's centre at (450, 800).
  Lua("equal(#o:GetComponentsInChildren(Transform), 3) equal(o.transform:GetChild(1).anchoredPosition, "
      "Vector2(50, 100))");
  RunFor(0.6f);
  Tap({100, 100});
  // The earlier copies have gone inactive, and the new tap reuses one of them, so there are still
  // three children.
  Lua("equal({#o:GetComponentsInChildren(Transform), o.transform.childCount}, {2, 3})");
}

TEST_F(WidgetsTest, TheReelKeepsItsSpacingAndStopsAtHome) {
  Lua(R"(
    reel, stops = SceneObject("reel"):AddComponent(OneYuanAnim), 0
    for i = 1, 15 do SceneObject("cell", RectTransform).transform:SetParent(reel.transform, false) end
    function y(cell) return reel.transform:GetChild(cell).anchoredPosition.y end
    reel:Init(function() stops = stops + 1 end)
    reel:StartAnimFast())");
  Frames(31);
  // The cells are 60 apart and form a ring of 15 * 60 = 900. After moving down by 340, cell 14
  // would be at -840 - 340 = -1180, and going round the ring puts it at -280, right above cell 0.
  Lua("equal({y(0), y(14)}, {-340, -280}) reel:Slow() start = OneYuanAnim.GetTimestamp()");
  RunUntil("stops > 0");
  Frames(3);
  // At rest cell 7 is back at -7 * 60 = -420. The three extra frames would show a second report,
  // and slowing down takes at least 2 seconds.
  Lua("equal({stops, y(7)}, {1, -420}) assert(OneYuanAnim.GetTimestamp() - start >= 2)");
}

TEST_F(WidgetsTest, AStrayClickClosesTheSpotlightInAndTheButtonEndsIt) {
  Build(R"({"name": "o", "components": [{"type": "Canvas"}, {"type": "Image"}], "children": [
    {"name": "mask", "active": false, "children": [{"name": "button", "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "TButton"}]}],
     "components": [{"type": "RectTransform", "sizeDelta": [900, 1600]}, {"type": "ScreenMask", "maskBtn": {"ref": "mask/button"}},
                    {"type": "ShaderAnimation", "shaderName": "radius", "duration": 0.2}]}]})");
  Lua("mask = o.transform:GetChild(0):GetComponent(ScreenMask) mask:Show(Vector3(450, 900, 0), 50, "
      "function() done = true end)");
  Frames();
  // This tap is away from the button, so it only starts the closing animation.
  Tap({100, 100});
  RunFor(0.18f);
  Draw();
  EXPECT_THAT(Pixel(450, 900), IsColor(kWhite));
  // The centre of the spotlight is clear, while a point 200 below it is dimmed. Once the animation
  // is over, that point is clear too.
  EXPECT_THAT(Pixel(450, 700), IsColor({0.3f, 0.3f, 0.3f}, 0.1f));
  RunFor(0.6f);
  Draw();
  EXPECT_THAT(Pixel(450, 700), IsColor(kWhite));
  // The button's image is fully transparent but still takes the tap.
  Tap({450, 800});
  Lua("assert(done and not mask.object.activeSelf)");
}

TEST_F(WidgetsTest, APuzzlePieceKeepsThePartOfThePictureThatLayUnderIt) {
  AddAssets({{"picture.png",
              PngOf(4, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, kWhite, kWhite})}});
  Build(R"({"name": "o", "components": [{"type": "Canvas"}], "children": [{"name": "puzzle",
    "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "PuzzleComponent", "o_image": {"ref": "puzzle/whole"}}],
    "children": [
      {"name": "whole", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "TImage", "sprite": {"asset": "picture"}}]},
      {"name": "piece", "components": [{"type": "PuzzleImage"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                        "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [200, 0]}]}]}]})");
  // `Fill` must run before the move, because the piece takes the part of the picture at its
  // current place, the lower right quarter.
  Lua(R"(o.transform:GetChild(0):GetComponent(PuzzleComponent):Fill()
         o.transform:Find("puzzle/piece").anchoredPosition = Vector2(0, 0))");
  Draw();
  // The point lies within the piece's new place, x from 250 to 450 and y from 700 to 800. Green
  // comes from the right half of the picture, so the piece has kept its part, and the hidden whole
  // image adds nothing here.
  EXPECT_THAT(Pixel(380, 720), IsColor({0, 1, 0}));
}

}  // namespace
}  // namespace quarn
