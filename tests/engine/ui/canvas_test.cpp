/*
 * Checks canvases by drawing them and reading pixels back, beside direct checks of rects, hits and
 * render counters. The fixture builds one root canvas, `ui`, and a Lua function that puts images
 * on it; a test then changes the scene from script, runs `Draw` or `Frames` and compares. Tests
 * with a table run its rows on one scene, so a row builds on those before it and their order
 * matters. Pixel positions assume the 200 x 200 screen of the fixture, which only the scaler test
 * changes.
 */
#include "engine/ui/canvas.h"

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_stats.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

class CanvasTest : public PixelTest {
 protected:
  CanvasTest() {
    Screen::SetResolution(200, 200);
    // `add` stores the Image component under the name, not its object, which is why scripts write
    // `b.object` to reach the latter. SetParent with false keeps the local placement, so a new
    // image sits in the middle of the canvas, 100 units wide and high: pixels 50 to 150.
    Lua(R"(
      function add(name, parent, color)
        local object = SceneObject(name, RectTransform)
        object.transform:SetParent(parent.transform, false)
        _G[name] = object:AddComponent(Image)
        _G[name].color = color or Color(1, 1, 1, 1)
        return _G[name]
      end
      red, green, blue = Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)
    )");
  }

  // The initializer runs before the constructor body, so the canvas is already there when the
  // resolution is set. The reference holds only while `ui` lives.
  Canvas& canvas = *Build(R"({"name": "ui", "components": [{"type": "Canvas"}]})").GetComponent<Canvas>();
};

TEST_F(CanvasTest, ScalerSizesTheRootFromTheScreen) {
  Screen::SetResolution(400, 100);
  Lua("scaler = ui:AddComponent(CanvasScaler) scaler.referenceResolution = Vector2(100, 100)");
  // The screen is 4 times the reference in width and 1 time in height. Matching the width divides
  // by 4, giving 100 x 25; a match of 0.5 takes the geometric mean, 2, giving 200 x 50. Expand
  // takes the smaller factor and Shrink the larger. A reference of zero must fall back to a scale
  // of 1 instead of dividing by zero.
  const std::pair<const char*, Vector2> cases[] = {
      {"", {100, 25}},
      {"scaler.matchWidthOrHeight = 0.5", {200, 50}},
      {"scaler.screenMatchMode = CanvasScaler.ScreenMatchMode.Expand", {400, 100}},
      {"scaler.screenMatchMode = CanvasScaler.ScreenMatchMode.Shrink", {100, 25}},
      {"scaler.referenceResolution = Vector2(0, 0)", {400, 100}},
  };
  for (const auto& [change, size] : cases) {
    Lua(change);
    Frames();
    EXPECT_EQ(canvas.GetRectTransform().GetRect().Size(), size) << change;
    // Whatever the scale, the root still ends at the far corner of the screen: size times scale
    // stays 400 x 100.
    EXPECT_EQ(canvas.GetRectTransform().WorldCorners()[2], (Vector3{400, 100, 0})) << change;
  }
}

TEST_F(CanvasTest, DrawsInTreeOrderUnlessANestedCanvasOverridesIt) {
  Lua("add('a', ui, red) add('b', ui, green)");
  // Both images cover the middle, so the pixel there tells which one is drawn last. A sorting
  // order alone changes nothing until overrideSorting is set. Group alphas multiply down the tree,
  // across the nested canvas too: 0.5 * 0.5 leaves 0.25 of green over black. Switching off the
  // nested canvas hides its image, and `a` is already off, so black remains.
  const std::pair<const char*, Color> steps[] = {
      {"", kGreen},
      {"b.transform:SetSiblingIndex(0)", kRed},
      {"nested = b.object:AddComponent(Canvas) nested.sortingOrder = 1", kRed},
      {"nested.overrideSorting = true", kGreen},
      {"ui:AddComponent(CanvasGroup).alpha = 0.5 a.enabled = false", {0, 0.5f, 0}},
      {"b.object:AddComponent(CanvasGroup).alpha = 0.5", {0, 0.25f, 0}},
      {"nested.enabled = false", kBlack},
  };
  for (const auto& [change, color] : steps) {
    Lua(change);
    Draw();
    EXPECT_THAT(Pixel(100, 100), IsColor(color)) << change;
  }
}

TEST_F(CanvasTest, FillsAMovedPerspectiveCameraAndMapsPointsThroughIt) {
  Lua(R"(
    eye = SceneObject('eye'):AddComponent(Camera)
    eye.transform.position = Vector3(5, 6, 7)
    eye.transform.eulerAngles = Vector3(20, 40, 10)
    ui:GetComponent(Canvas).renderMode = RenderMode.ScreenSpaceCamera
    ui:GetComponent(Canvas).worldCamera = eye
    add('a', ui, red).transform.anchoredPosition = Vector2(50, 50)
    a.transform.localScale = Vector3(1, 1, 0)
  )");
  // Moved by 50 from the middle, the image covers 100 to 200 both ways. The probes lie 2 pixels to
  // either side of its left edge, so the canvas has to fill the view exactly despite the camera's
  // turn. The z scale of 0 makes the image's matrix singular, which must upset neither drawing nor
  // the mapping of points below.
  Draw();
  EXPECT_THAT(Pixel(102, 198), IsColor(kRed));
  EXPECT_THAT(Pixel(98, 150), IsColor(kBlack));

  const Image& image = *Eval<Image*>("a");
  const auto local = ScreenPointToLocalPoint(image.GetRectTransform(), {160, 130}, canvas.EventCamera());
  ASSERT_TRUE(local);
  // The image's middle is at pixel (150, 150), so (160, 130) is 10 right of it and 20 below.
  EXPECT_LT(Distance(*local, {10, -20}), 0.05f);
  EXPECT_TRUE(image.Raycast({160, 130}, canvas.EventCamera()));
  Lua("ui:AddComponent(CanvasGroup).blocksRaycasts = false");
  EXPECT_FALSE(image.Raycast({160, 130}, canvas.EventCamera()));
}

TEST_F(CanvasTest, AWorldSpaceCanvasDrawsWhereItsTransformPutsItForCamerasOfItsLayer) {
  // From 10 away with a field of 90 degrees the camera sees 20 x 20 units on 200 x 200 pixels, 10 pixels a
  // unit about the middle. The image of 100 units at a scale of 0.02 covers 2 around (5, 5): 140 to 160.
  Lua(R"(
    eye = SceneObject('eye'):AddComponent(Camera)
    eye.fieldOfView, eye.transform.position = 90, Vector3(0, 0, -10)
    ui:GetComponent(Canvas).renderMode = RenderMode.WorldSpace
    ui.transform.position, ui.transform.localScale = Vector3(5, 5, 0), Vector3(0.02, 0.02, 0.02)
    add('a', ui, red)
  )");
  // At 20 away the view is 40 units wide, 5 pixels a unit: around (-5, 0) the image covers 70 to 80 across
  // and 95 to 105 up.
  const std::pair<const char*, std::vector<std::pair<Vector2, Color>>> steps[] = {
      {"", {{{150, 150}, kRed}, {{137, 150}, kBlack}, {{163, 150}, kBlack}, {{150, 137}, kBlack}}},
      {"ui.transform.position = Vector3(-5, 0, 10)",
       {{{75, 100}, kRed}, {{150, 150}, kBlack}, {{84, 100}, kBlack}}},
      {"ui.layer = 4 eye.cullingMask = 1", {{{75, 100}, kBlack}}},
      {"eye.cullingMask = 16", {{{75, 100}, kRed}}},
  };
  // A culling mask has one bit a layer: 1 admits layer 0 only, while 16 is 1 << 4 and admits layer
  // 4.
  for (const auto& [change, probes] : steps) {
    Lua(change);
    Draw();
    for (const auto& [point, color] : probes) {
      EXPECT_THAT(Pixel(static_cast<int>(point.x), static_cast<int>(point.y)), IsColor(color))
          << change << " at " << point.x << ", " << point.y;
    }
  }
}

TEST_F(CanvasTest, ACanvasThatBecomesNestedGetsItsOwnPlacementBack) {
  Build(R"({"name": "window", "components": [
    {"type": "RectTransform", "sizeDelta": [30, 40], "anchoredPosition": [1, 2]}, {"type": "Canvas"}]})");
  // As a root the window is sized by the screen, 200 x 200, in place of its own 30 x 40. The
  // template's values must survive that to return once it has a parent canvas.
  Lua(R"(
    near(window.transform.sizeDelta, Vector2(200, 200))
    window.transform:SetParent(ui.transform, false)
    near(window.transform.sizeDelta, Vector2(30, 40))
    near(window.transform.anchoredPosition, Vector2(1, 2))
  )");
}

TEST_F(CanvasTest, BatchesNeighboursAndRedoesOnlyWhatChanged) {
  AddAssets({{"dot.png", PngOf(1, {kBlue})}});
  // This image has no canvas above it and so adds no draw call; it only carries the loaded sprite
  // for `b` to borrow.
  Build(R"({"name": "other", "components": [{"type": "Image", "sprite": {"asset": "dot"}}]})");
  Lua("add('a', ui, red) add('b', ui) add('c', ui, green)");
  const auto drawCalls = [this] {
    const int64_t before = RenderStats::drawCalls;
    Draw();
    return RenderStats::drawCalls - before;
  };
  // Images without a sprite share one batch whatever their colors. Giving `b`, the middle one, a
  // texture of its own splits the run into a, b and c: 3 calls.
  EXPECT_EQ(drawCalls(), 1);
  Lua("b.sprite = other:GetComponent(Image).sprite");
  EXPECT_EQ(drawCalls(), 3);

  const Image& top = *Eval<Image*>("c");
  // Taken after a draw, so that the counters hold settled values. An unchanged canvas must then
  // upload no vertices, and moving `c` must not fill its mesh again.
  const uint32_t fills = top.MeshVersion();
  const int64_t uploaded = RenderStats::verticesUploaded;
  Draw();
  EXPECT_EQ(RenderStats::verticesUploaded, uploaded);
  Lua("c.transform.anchoredPosition = Vector2(60, 0)");
  Draw();
  EXPECT_EQ(top.MeshVersion(), fills);
  // `c` now covers 110 to 210 across and uncovers `b` in the middle.
  EXPECT_THAT(Pixel(100, 100), IsColor(kBlue));
  EXPECT_THAT(Pixel(190, 100), IsColor(kGreen));

  Lua("SceneObject.Destroy(b.object)");
  // Run a frame first so that the destroyed object is gone before the draw.
  Frames();
  Draw();
  EXPECT_THAT(Pixel(100, 100), IsColor(kRed));
  EXPECT_THAT(Pixel(190, 100), IsColor(kGreen));
}

TEST_F(CanvasTest, ASlicedImageKeepsItsBordersAndShrinksThemWhenTheyDoNotFit) {
  // Files are added with their extension, and references leave it out. The strip has two pixels
  // each of red, green and blue, and the border of 2 left and right makes red and blue the edges.
  AddAssets({{"strip.png", PngOf(6, {kRed, kRed, kGreen, kGreen, kBlue, kBlue})},
             {"frame.json", R"({"type": "Sprite", "texture": {"asset": "strip"}, "border": [2, 0, 2, 0],
                                "pixelsPerUnit": 10})"}});
  Build(
      R"({"name": "a", "components": [{"type": "Image", "sprite": {"asset": "frame"}, "imageType": "Sliced"}]})");
  Lua("a.transform:SetParent(ui.transform, false) a.transform.sizeDelta = Vector2(200, 50)");
  Draw();
  EXPECT_THAT(Pixel(10, 100), IsColor(kRed));
  // Plain stretching would give each color a third of the 200 pixels, so red would reach 66. Green
  // at 62 proves that the border kept its width.
  EXPECT_THAT(Pixel(62, 100), IsColor(kGreen));
  EXPECT_THAT(Pixel(190, 100), IsColor(kBlue));

  // The image now covers 90 to 110, too narrow for both borders at full width. Red at 94 and blue
  // at 105 show that both shrank to fit, and black at 88 that neither spills out.
  Lua("a.transform.sizeDelta = Vector2(20, 50)");
  Draw();
  EXPECT_THAT(Pixel(88, 100), IsColor(kBlack));
  EXPECT_THAT(Pixel(94, 100), IsColor(kRed));
  EXPECT_THAT(Pixel(105, 100), IsColor(kBlue));
}

TEST_F(CanvasTest, AFilledImageShowsItsShare) {
  Lua("add('a', ui).imageType = Image.ImageType.Filled");
  // The corners that show: lower left, upper left, upper right, lower right.
  const std::pair<const char*, const char*> steps[] = {
      {"a.fillAmount = 0.25", "x..."},
      {"a.fillAmount = 0.75 a.fillOrigin = 2", "x.xx"},
      {"a.fillClockwise = false", "xx.x"},
      {"a.fillMethod = Image.FillMethod.Horizontal a.fillOrigin = 1", "..xx"},
      {"a.fillMethod = Image.FillMethod.Vertical a.fillOrigin = 0", "x..x"},
      {"a.fillAmount = 0/0", "...."},
  };
  for (const auto& [change, expected] : steps) {
    Lua(change);
    Draw();
    std::string shown;
    // The image covers 50 to 150, so these points lie 3 pixels inside its corners. It is white, so
    // the red channel tells whether it shows.
    for (const auto& [x, y] : {std::pair{53, 53}, {53, 147}, {147, 147}, {147, 53}}) {
      shown += Pixel(x, y).r > 0.5f ? 'x' : '.';
    }
    EXPECT_EQ(shown, expected) << change;
  }
}

}  // namespace
}  // namespace quarn
