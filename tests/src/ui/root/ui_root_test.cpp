/*
 * Tests how windows with a UIAutoPath find their layer under the scene's UIAutoRoot, and what
 * GaussianBlur does to a camera's picture. The fixture gives Lua an `open` function that makes a
 * window, and `BuildRoot` supplies the layers it looks for. A test may open windows before or
 * after the root exists, and then reads back the hierarchy and the logged warnings.
 */
#include "engine/scene/screen.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using testing::Contains;

class UIRootTest : public PixelTest {
 protected:
  // The window is inactive while UIAutoPath gets its layer and order, so both are set before it is
  // activated.
  UIRootTest() {
    Lua(R"(
      function open(name, layer, order)
        local window = SceneObject(name, RectTransform)
        window:SetActive(false)
        local path = window:AddComponent(UIAutoPath)
        path.uiRoot, path.uiLayer = layer, order or 100
        window:SetActive(true)
        return window
      end
    )");
  }

  void BuildRoot() {
    Build(R"({"name": "root", "components": [{"type": "UIAutoRoot"}], "children": [
      {"name": "LayerTop", "children": [{"name": "PopupUI", "components": [{"type": "RectTransform"}]}]}]})");
    Lua("popups = root.transform:Find('LayerTop/PopupUI')");
  }
};

TEST_F(UIRootTest, AWindowGoesInFrontOfThoseOfALowerOrEqualOrder) {
  BuildRoot();
  // Opening a, z, b and 0 with orders 100, 200, 100 and 1 gives 0abz: b lands after its equal a
  // but before z. Activating a again places it anew, now after b.
  Lua(R"(
    local function order()
      local names = ''
      for i = 0, popups.childCount - 1 do names = names .. popups:GetChild(i).name end
      return names
    end
    local a = open('a', 'PopupUI')
    open('z', 'PopupUI', 200) open('b', 'PopupUI') open('0', 'PopupUI', 1)
    equal(order(), '0abz')
    a:SetActive(false) a:SetActive(true)
    equal(order(), '0baz')
    assert(a:GetComponent(UIAutoPath).bSet)
    equal(open('lost', 'Nowhere').transform.parent, nil)
    equal(open('lost', 'TipsUI').transform.parent, nil)
  )");
  // A second root only logs a warning, and the first stays the instance.
  BuildRoot();
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("UIAutoPath.Layer Nowhere is null", "UIAutoPath.Layer TipsUI is null",
                          "ui root must only one"));
  Lua("equal(UIAutoRoot.instance.object, root)");
}

TEST_F(UIRootTest, AnEarlyWindowWaitsForTheRootAndKeepsClearOfTheNotch) {
  Lua("NotchAdjust.isNotch = true early = open('early', 'PopupUI')");
  // The window keeps retrying: four warnings in 0.35 seconds fit a first try and one about every
  // 0.1 seconds.
  RunFor(0.35f);
  EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("UIAutoPath.instance is null").Times(4));
  BuildRoot();
  RunFor(0.15f);
  Lua(R"(
    local area = early.transform.parent
    assert(area.name == 'Adjust' and area.parent == popups)
    equal(UIAutoRoot.instance.childrenMap.PopupUI.Adjust, area)
    near(area.offsetMin, Vector2(0, 0))
    near(area.offsetMax, Vector2(0, -60))
  )");
}

TEST_F(UIRootTest, TheBlurSoftensWhatItsCameraDrew) {
  Screen::SetResolution(256, 256);
  Build(R"({"name": "scene", "children": [
    {"name": "eye", "components": [{"type": "Camera"}, {"type": "GaussianBlur", "downSample": 2}]},
    {"name": "ui", "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": "eye", "type": "Camera"}}],
     "children": [{"name": "square", "components": [{"type": "Image"}]}]}]})");
  Draw();
  EXPECT_THAT(Pixel(128, 128), IsColor(kWhite));
  EXPECT_THAT(Pixel(20, 128), IsColor(kBlack));
  EXPECT_NEAR(Pixel(186, 128).r, 0.18f, 0.1f);
  EXPECT_NEAR(Pixel(128, 186).r, 0.18f, 0.1f);

  // With fade at 0 the pixel just outside the square is black again, even with a negative
  // downSample and the largest 32-bit iteration count.
  Lua(R"(
    local blur = scene.transform:Find('eye'):GetComponent(GaussianBlur)
    blur.fade, blur.downSample, blur.iteration = 0, -1, 2 ^ 31 - 1
  )");
  Draw();
  EXPECT_THAT(Pixel(186, 128), IsColor(kBlack));
}

}  // namespace
}  // namespace quarn
