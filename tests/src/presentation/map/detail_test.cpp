/*
 * Checks what the map shows at a given level of detail, through its cloud mask and in its fog. The
 * level and the fog are read back from shared settings, while the clouds are drawn and judged by
 * single pixels. LODCtrl.SetLODLevel acts on components that are already built, so the tests build
 * their objects first and change the level afterwards.
 */
#include "engine/render/render_stats.h"
#include "engine/scene/screen.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using MapDetailTest = PixelTest;

TEST_F(MapDetailTest, EachRuleShowsItsObjectAtItsLevels) {
  Build(R"({"name": "map", "children": [
    {"components": [{"type": "LODCtrl", "ctrlType": "Only", "showLevel": "Medium"}]},
    {"components": [{"type": "LODCtrl", "showLevel": "Medium"}]},
    {"components": [{"type": "LODCtrl", "ctrlType": "LessEqualThan", "showLevel": "Medium"}]}]})");
  // The starting level is below Medium, so only the LessEqualThan rule shows its object. A rule
  // without a ctrlType shows from its level upwards: hidden at first, shown at Medium and at High.
  Lua(R"(local function shown()
           local list = {}
           for i = 1, 3 do list[i] = map.transform:GetChild(i - 1).object.activeSelf end
           return list
         end
         equal(shown(), {false, false, true})
         LODCtrl.SetLODLevel(LODLevel.Medium)
         equal({shown(), RenderSettings.shaderLOD}, {{true, true, true}, 300})
         LODCtrl.SetLODLevel(LODLevel.High)
         equal({shown(), RenderSettings.shaderLOD}, {{false, true, false}, 400})

         map.transform:GetChild(0).object:SetActive(true)
         map.transform:GetChild(1).object:SetActive(false)
         equal(shown(), {false, false, false})
         LODCtrl.SetLODLevel(LODLevel.Medium)
         equal(shown(), {true, false, true}))");
}

TEST_F(MapDetailTest, ListedComponentsAreSwitchedThoughAnotherListIsFaulty) {
  Build(R"({"name": "faulty", "components": [{"type": "LODCtrlMono", "monos": [{"ref": ""}]}]})");
  Build(R"({"name": "tree", "components": [{"type": "MeshRenderer"},
            {"type": "LODCtrlMono", "monos": [null, {"ref": "", "type": "MeshRenderer"}]}]})");
  // The null entry ahead of the renderer must not stop the walk through the list. The two errors
  // are the total for the whole test, so changing the level twice more doesn't repeat them.
  Lua(R"(assert(not tree:GetComponent(MeshRenderer).enabled)
         LODCtrl.SetLODLevel(LODLevel.Low)
         LODCtrl.SetLODLevel(LODLevel.High)
         assert(tree:GetComponent(MeshRenderer).enabled))");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no component"), HasSubstr("no component")));
}

TEST_F(MapDetailTest, APieceInTheMaskClearsTheCloudsThere) {
  Screen::SetDisplaySize(100, 100);
  // The sheet is white cloud, but for its last quarter, which is the piece.
  AddAssets({{"sheet.png", PngOf(8, {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack, kBlack})}});
  // Green stands for a cleared cloud, as the background shows through there.
  Build(R"({"name": "eye", "components": [{"type": "Camera", "backgroundColor": [0, 1, 0]}]})");
  // On the canvas of 100 by 100, south covers x 0 to 50 and y 0 to 50, and north covers x 0 to 25
  // and y 50 to 100. So (40, 80) lies beside north and stays cloud.
  Build(R"({"name": "sky", "components": [{"type": "Canvas"}], "children": [{"components": [
    {"type": "RectTransform", "sizeDelta": [100, 100]},
    {"type": "MapCloud", "texture": {"asset": "sheet"}, "items": [
      {"name": "south", "uv0": [0.85, 0, 0.05, 1], "vert": [0, 0, 0.5, 0.5]},
      {"name": "north", "uv0": [0.85, 0, 0.05, 1], "vert": [0, 0.5, 0.25, 0.5]}]}]}]})");
  // With false as its last argument, SetAlpha leaves the mask as it is: south still clears (40,
  // 20) until RenderMask is called, and at 0.5 it then clears nothing.
  Lua("cloud = sky.transform:GetChild(0).object:GetComponent(MapCloud); cloud:SetAlpha(0, 0.5, false)");
  Draw();
  EXPECT_THAT(Pixel(40, 20), IsColor({0, 1, 0}));
  EXPECT_THAT(Pixel(40, 80), IsColor(kWhite));

  Lua("cloud:RenderMask()");
  Draw();
  EXPECT_THAT(Pixel(40, 20), IsColor(kWhite));
  EXPECT_THAT(Pixel(15, 80), IsColor({0, 1, 0}));

  // The redraws asked for here are dropped when their owner is destroyed before the next frame, so
  // the count must not rise.
  const int64_t drawCalls = RenderStats::drawCalls;
  Lua(R"(cloud:RenderMask()
         cloud:SetAlpha(cloud:FindIdx("north"), 1, true)
         fails("outside", function() cloud:SetAlpha(2, 1, true) end)
         mask, material = cloud._renderTex, cloud.material
         SceneObject.Destroy(sky))");
  Frames();
  EXPECT_EQ(RenderStats::drawCalls, drawCalls);
  Lua("assert(not IsAlive(mask) and not IsAlive(material))");
}

TEST_F(MapDetailTest, FogFollowsAPresetAndIgnoresOtherIndices) {
  Build(R"({"name": "map", "components": [{"type": "MapFogRender",
            "entitys": [{"color": [1, 0, 0], "start": 5, "end": 50}]}]})");
  // There is one preset, so 1 and -1 are both out of range and must leave the fog off.
  Lua(R"(local fog, settings = map:GetComponent(MapFogRender), RenderSettings
         fog:ResetFog(1)
         fog:ResetFog(-1)
         assert(not settings.fog)
         fog:ResetFog(0)
         equal({settings.fog, settings.fogColor, settings.fogStartDistance, settings.fogEndDistance},
               {true, Color(1, 0, 0), 5, 50}))");
}

}  // namespace
}  // namespace quarn
