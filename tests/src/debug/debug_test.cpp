/*
 * Draws a scene with one camera and checks the profiler panel and the screen capture by their
 * text, their pixels and the number of frames drawn. Lua sets the scene up and changes it, `Draw`
 * produces the picture, and the checks then read single pixels from it.
 */
#include "engine/render/drawing.h"
#include "engine/render/render_stats.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using DebugTest = PixelTest;

TEST_F(DebugTest, ThePanelShowsTheAverageRateAndTheMemory) {
  Build(
      R"({"name": "eye", "components": [{"type": "Camera", "backgroundColor": [1, 0, 0]}, {"type": "ProfilerPanel"}]})");
  Lua("function shown() return SceneObject.Find('DebugLabels/text'):GetComponent(Text).text end");
  Draw();
  EXPECT_THAT(Eval<std::string>("shown()"),
              testing::MatchesRegex("fps:\nTotalAllocatedMemory:[0-9.]+MB(\n[A-Za-z]+:[0-9.]+MB){4}"));
  // The camera's red of 1 shows as 0.4 here, so the panel darkens what lies behind it. That red
  // has no green in it, which is why bright green counts as text below.
  EXPECT_THAT(Pixel(2, 1597), IsColor({0.4f, 0, 0}));
  EXPECT_GT(std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.g > 200; }), 500);

  // Neither a stopped nor a doubled game clock may change the shown rate.
  for (const float scale : {0.0f, 2.0f}) {
    Lua(fmt::format("Time.timeScale = {}", scale));
    Frames(30);
  }
  EXPECT_THAT(Eval<std::string>("shown()"), testing::StartsWith("fps:50\n"));
  Lua("eye:SetActive(false); assert(not SceneObject.Find('DebugLabels'))");
}

TEST_F(DebugTest, ATextureGetsFramesUntilItIsDestroyedAndACallbackComesOnce) {
  Build(R"({"name": "eye", "components": [{"type": "Camera"}, {"type": "ScreenCaptureProvider"}]})");
  // The first callback raises an error, which must not keep the other two from being called.
  Lua(R"(copy, calls = RenderTexture(8, 8), 0
         local function count() calls = calls + 1 end
         ScreenCaptureProvider.GetScreenTexture(copy, function() error("broken") end)
         ScreenCaptureProvider.GetScreenTexture(copy, count)
         ScreenCaptureProvider.GetScreenTexture(copy, count))");
  Frames();
  Lua("equal(calls, 2); eye:GetComponent(Camera).backgroundColor = Color(0, 1, 0)");
  Draw();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
  EXPECT_THAT(Pixel(450, 800), IsColor({0, 1, 0}));
  EXPECT_THAT(ToColor(Drawing::ReadPixels(*Eval<RenderTexture*>("copy")).At(4, 4)), IsColor({0, 1, 0}));

  // The count is still 2 after another frame, although the copy has turned green: the texture goes
  // on receiving frames, the callbacks do not repeat. Once it is destroyed, five more frames pass
  // and the total drawn is just 3, so frames are no longer drawn for it.
  Lua("equal(calls, 2); SceneObject.Destroy(copy)");
  Frames(5);
  EXPECT_EQ(RenderStats::framesDrawn, 3);
}

}  // namespace
}  // namespace quarn
