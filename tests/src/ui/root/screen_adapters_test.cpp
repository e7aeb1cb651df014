/*
 * Places one adapter at a time on an object of 100 x 100 inside a frame of 600 x 1080 and reads
 * the resulting transform through Lua. The adapters act while the object is built or switched on,
 * so the notch flag, the screen size and the device tag have to be set before that. Flag and tag
 * are static and outlast a case, which is why the tests reset them.
 */
#include "engine/scene/screen.h"
#include "src/ui/root/fringe_ajust.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class ScreenAdapterTest : public EngineTest {
 protected:
  /// Puts an object of 100 x 100 with these components into one of 600 x 1080. Lua finds its transform in
  /// `it`.
  void Place(std::string_view components) {
    Build(fmt::format(
        R"({{"name": "frame", "components": [{{"type": "RectTransform", "sizeDelta": [600, 1080]}}],
      "children": [{{"name": "it", "components": [{{"type": "RectTransform"}}, {}]}}]}})",
        components));
    Lua("it = frame.transform:GetChild(0) function size() return Vector2(it.rect.width, it.rect.height) end");
  }
};

// Built without a notch, the object keeps its offsetMax of (50, 50). It is then switched on twice
// with the notch set, but the change comes once: adding [1, 2] twice would end at 102 x 104.
TEST_F(ScreenAdapterTest, NotchAdjustersActOnceAndOnlyOnANotchedScreen) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "NotchAdjustPos", "_offset": [0, 30]})", "near(it.anchoredPosition, Vector2(60, 30))"},
      {R"({"type": "NotchAdjustSize"})", "near(size(), Vector2(825, 1650))"},
      {R"({"type": "NotchAdjustSizeOffset", "offset": [1, 2]})", "near(size(), Vector2(101, 102))"},
      {R"({"type": "NoNotchAdjust", "direct": -1})", "near(it.offsetMax, Vector2(0, -60))"},
  };
  for (const auto& [adjuster, check] : cases) {
    SCOPED_TRACE(adjuster);
    Lua("NotchAdjust.isNotch = false");
    Place(adjuster);
    Lua(R"(
      near(it.offsetMax, Vector2(50, 50))
      NotchAdjust.isNotch = true
      for i = 1, 2 do frame:SetActive(false) frame:SetActive(true) end
    )");
    Lua(check);
  }
}

TEST_F(ScreenAdapterTest, RatioAdaptersFitTheirParentOrTheScreen) {
  AddAssets({{"wide.png", PngOf(2, {kWhite, kWhite})}});
  Screen::SetResolution(1000, 1500);
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "RatioAdjust", "supposeRatio": [2, 1], "adjustType": "Width"})",
       "near(size(), Vector2(600, 300))"},
      {R"({"type": "RatioAdjust", "supposeRatio": [1, 0]})", "near(size(), Vector2(100, 100))"},
      {R"({"type": "RatioAdjustScale", "supposeRatio": [1, 2]})",
       "near(it.localScale, Vector3(5.4, 10.8, 5.4))"},
      {R"({"type": "RatioAdjustScaleSelf", "ratioMin": [1, 1, 2], "ratioMax": [1, 3, 6]})",
       "near(it.localScale, Vector3(3, 3, 3))"},
      {R"({"type": "RatioFix", "aspectRatio": [10, 20], "scaleFollowObj": {"ref": "it", "type": "RectTransform"}})",
       "near(size(), Vector2(540, 1080)) near(it.anchorMin, Vector2(0.5, 0)) near(it.localScale.x, 54)"},
      {R"({"type": "RatioFix", "solution": "Width"}, {"type": "TRawImage", "texture": {"asset": "wide"}})",
       "near(size(), Vector2(600, 300))"},
      {R"({"type": "RatioFix"}, {"type": "TImage"})", "near(size(), Vector2(100, 1080))"},
      {R"({"type": "RatioFix"})", "near(size(), Vector2(100, 1080))"},
      {R"({"type": "RatioFix", "solution": "Both"})", "near(size(), Vector2(600, 1080))"},
  };
  for (const auto& [adapter, check] : cases) {
    SCOPED_TRACE(adapter);
    Place(adapter);
    Lua(check);
  }

  Lua("SceneObject('lone'):AddComponent(RatioFix)");
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("lone's parent don't has Component RectTransform,Failed to update view!"));
}

// The width is 1080 x 9 / 16 = 607.5, and the notch adds 60 to the height of 1080. The rise of 15
// adds up with a new parent, 15 + 15 = 30, while the dimension change is reported once.
TEST_F(ScreenAdapterTest, RatioAdjustRisesAgainWithEveryParentOnANotchedScreen) {
  Lua("NotchAdjust.isNotch = true");
  Place(R"({"type": "RatioAdjust", "supposeRatio": [9, 16]})");
  Lua(R"(
    near(size(), Vector2(607.5, 1140))
    near(it.anchoredPosition.y, 15)
    local changes = 0
    it.object:AddComponent(OnRectTransformDimensionsChangeDispatcher).onChange = function() changes = changes + 1 end
    it:SetParent(SceneObject('other', RectTransform).transform, false)
    near(it.anchoredPosition.y, 30)
    equal(changes, 1)
  )");
}

// Without a tag, the first placement changes neither the name nor the orientation. The second
// learns 'iphoneX' and keeps it, so setting 'other' later has no effect on the third.
TEST_F(ScreenAdapterTest, TheFringeAdjusterRunsTheFixUpOfTheFirstTagThatItLearns) {
  const char* adjuster = R"({"type": "FringeAjust", "configs": [
    {"equipName": "other", "luacmd": ".name = 'wrong'"}, {"equipName": "iphoneX", "luacmd": ".name = 'fixed'"}]})";
  Place(adjuster);
  Lua("equal(it.name, 'it') user_equip_type = 'iphoneX'");
  EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
  Place(adjuster);
  Lua("equal(it.name, 'fixed') user_equip_type = 'other'");
  EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
  Place(adjuster);
  Lua("equal(it.name, 'fixed')");
}

// The expected text comes from Lua's own tostring, so the test does not depend on how Lua formats
// a number such as 2^53. The learned tag is cleared for each case, or the first would stay in
// force. A boolean is reported as an error and leaves the tag empty, even with a configuration
// named "true".
TEST_F(ScreenAdapterTest, TheFringeAdjusterTakesANumericTagAsLuaWritesIt) {
  for (const char* tag : {"5", "2.5", "-0.125", "1e15", "2^53"}) {
    SCOPED_TRACE(tag);
    FringeAjust::equip.clear();
    Lua(fmt::format("user_equip_type = {} written = tostring(user_equip_type)", tag));
    Place(fmt::format(
        R"({{"type": "FringeAjust", "configs": [{{"equipName": "{}", "luacmd": ".name = 'fixed'"}}]}})",
        Eval<std::string>("written")));
    Lua("equal({it.name, FringeAjust.equip}, {'fixed', written})");
  }

  FringeAjust::equip.clear();
  Lua("user_equip_type = true");
  Place(R"({"type": "FringeAjust", "configs": [{"equipName": "true", "luacmd": ".name = 'fixed'"}]})");
  EXPECT_THAT(TakeErrors(), ElementsAre("FringeAjust.equip: user_equip_type is a boolean, not a device tag"));
  Lua("equal({it.name, FringeAjust.equip}, {'it', ''})");
}

}  // namespace
}  // namespace quarn
