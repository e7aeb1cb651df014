/*
 * Checks small components that sit on scene objects: tapping models, flipping cards, restoring
 * lightmaps, dressing and lighting a model, adjusting particles and producing a mask picture. The
 * tests build objects from JSON, let frames pass so that the components act, and read the outcome
 * from Lua or C++. Members meant for authoring can be set by a template but not reached by a
 * script, so some tests call them from C++ or through an event bound in the template.
 */
#include "engine/base/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/input.h"
#include "src/presentation/scene/light_map_collect.h"
#include "src/presentation/scene/map_generator.h"
#include "src/ui/core/t_raw_image.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class SceneHelpersTest : public EngineTest {
 protected:
  SceneHelpersTest() {
    AddAssets({{"stone.json", R"({"type": "Material", "shader": "Lit/Model"})"},
               {"gold.json", R"({"type": "Material", "shader": "Lit/Model"})"}});
    // The index counts from 0, as GetChild does, unlike Lua's own lists.
    Lua("function child(o, index) return o.transform:GetChild(index).object end");
  }

  /// Presses and lifts that many fingers at once.
  void Tap(Vector2 position, int fingers = 1) {
    for (const auto kind : {InputEvent::Kind::Down, InputEvent::Kind::Up}) {
      // All fingers go down before a frame runs, so the handler sees them together and not as taps
      // in turn.
      for (int finger = 0; finger < fingers; ++finger) Input::Post({kind, finger, position});
      Frames();
    }
  }
};

TEST_F(SceneHelpersTest, ASingleTapReportsTheNearestCollider) {
  // 100 pixels to the unit, with the origin at (450, 800).
  Build(R"({"name": "eye", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8},
            {"type": "ModelClickHandler"}], "children": [
    {"name": "ball", "components": [{"type": "Transform", "localPosition": [0, 0, 5], "localScale": [1, 1, 2]},
                                    {"type": "SphereCollider"}]},
    {"name": "wall", "components": [{"type": "Transform", "localPosition": [0, 0, 9], "localEulerAngles": [0, 0, 90]},
                                    {"type": "BoxCollider", "size": [8, 2, 1]}]},
    {"name": "around", "components": [{"type": "BoxCollider", "size": [50, 50, 50]}]}]})");
  Lua("hits = {}; eye:GetComponent(ModelClickHandler).onClick = function(o) hits[#hits + 1] = o.name end");
  // The first tap, 90 pixels from the center, hits the ball, and its repeat at the same spot isn't
  // reported. (540, 890) is 127 pixels away, so it passes the ball and hits the wall, as does
  // (450, 1190). (560, 800) misses both.
  for (const Vector2 position : {Vector2{540, 800}, {540, 800}, {540, 890}, {450, 1190}, {560, 800}})
    Tap(position);
  // A tap with two fingers reports nothing, though the ball is right under it.
  Tap({450, 800}, 2);
  Lua("equal(hits, {'ball', 'wall', 'wall'}); child(eye, 0):SetActive(false)");
  RunFor(1);
  Tap({450, 800});
  Lua("equal(hits[4], 'wall')");
}

TEST_F(SceneHelpersTest, ACardShowsTheSideThatFacesUs) {
  Build(R"({"name": "card", "children": [{"name": "a"}, {"name": "b"}],
            "components": [{"type": "TDCardHelper", "front": {"ref": "a"}, "back": {"ref": "b"}}]})");
  // The front shows above -90 and up to 90 degrees, with 90 itself included and -90 not. Full
  // turns don't matter: 450 counts as 90.
  const std::pair<const char*, bool> kCases[] = {
      {"90", true}, {"90.1", false}, {"450", true}, {"-90", false}, {"-89", true}};
  for (const auto& [angle, isFront] : kCases) {
    Lua(fmt::format("card.transform.localEulerAngles = Vector3(0, {}, 0)", angle));
    Frames();
    EXPECT_EQ(Eval<bool>("child(card, 0).activeSelf"), isFront) << angle;
    EXPECT_EQ(Eval<bool>("child(card, 1).activeSelf"), !isFront) << angle;
  }
  Lua("card.transform.localEulerAngles = Vector3(0, math.huge, 0)");
  Frames();
  // An infinite angle has no right side, but exactly one must show, never both or neither.
  Lua("assert(child(card, 0).activeSelf ~= child(card, 1).activeSelf)");
}

TEST_F(SceneHelpersTest, OnlyRenderersThatLostTheirLightmapGetItBack) {
  Build(
      R"({"name": "town", "components": [{"type": "LightMapCollect", "DarkColor": [0, 0, 1]}], "active": false,
    "children": [{"components": [{"type": "MeshRenderer", "lightmapIndex": 0, "lightmapScaleOffset": [1, 2, 3, 4],
                                  "sharedMaterial": {"asset": "stone"}}]},
                 {"components": [{"type": "MeshRenderer", "lightmapIndex": 0}]}]})");
  Lua("RenderSettings.lightmaps = {Texture2D(2, 2)}");
  // Collect records the lightmap data while the renderers still have it, so it must run before the
  // index is cleared below. Scripts can't call it, hence the call from C++.
  Eval<LightMapCollect*>("town:GetComponent(LightMapCollect)")->Collect();
  // The owner is still inactive while the index is cleared, so switching it on is what restores
  // the lightmap.
  Lua(R"(lost, kept = child(town, 0):GetComponent(Renderer), child(town, 1):GetComponent(Renderer)
         lost.lightmapIndex = -1
         town:SetActive(true))");
  Frames();
  Lua("assert(lost.sharedMaterial:IsKeywordEnabled('LIGHTMAP_ON')); "
      "town:GetComponent(LightMapCollect):SetDarkMode(true)");
  const PropertyBlock& block = Eval<Renderer*>("lost")->propertyBlock;
  // Lua lists start at 1, so lightmaps[1] is the texture for lightmapIndex 0.
  EXPECT_EQ(block.GetTexture(property::kLightmap), Eval<Texture*>("RenderSettings.lightmaps[1]"));
  EXPECT_EQ(block.GetVector(property::kLightmapScaleOffset), (Vector4{1, 2, 3, 4}));
  EXPECT_THAT(block.GetColor("_MainColor"), IsColor({0, 0, 1}));
  // The second renderer never lost its index, so neither the restoring nor the dark mode may write
  // to it.
  EXPECT_THAT(Eval<Renderer*>("kept")->propertyBlock.Properties(), IsEmpty());
}

TEST_F(SceneHelpersTest, AModelIsSortedDressedTurnedAndLit) {
  // Turned by 90 degrees about y, the camera looks along +x. The hero has no rotation of its own,
  // so the light direction (-1, 0, 0) below shows that it was turned to suit the camera.
  Build(
      R"({"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "Transform", "localEulerAngles": [0, 90, 0]}]})");
  // The only renderer sits on an inactive child, and both the sorting order and the material have
  // to reach it all the same.
  Build(R"({"name": "hero", "components": [{"type": "SetRendererQueue", "sortingOrder": 7},
      {"type": "FaceToCamera", "forceMainCamera": true}, {"type": "LightEditor", "mat": {"asset": "gold"}},
      {"type": "MaterialSwitcher", "mats": [{"asset": "stone"}, {"asset": "gold"}]}],
    "children": [{"active": false, "components": [{"type": "SkinnedMeshRenderer"}]}]})");
  Frames(2);
  // Materials are indexed from 0, so 1 is gold and 2 is already outside.
  Lua(R"(local switcher = hero:GetComponent(MaterialSwitcher)
         local gold = switcher:SwitchMat(1)
         equal({gold.name, switcher.index, switcher.render.sharedMaterial, switcher.render.sortingOrder},
               {"gold", 1, gold, 7})
         fails("outside", function() switcher:SwitchMat(2) end)
         near(gold:GetVector("_LightDir"), Vector4(-1, 0, 0, 0)))");
}

TEST_F(SceneHelpersTest, AParticlePivotFollowsTheWorldScaleWithoutCompounding) {
  Build(R"({"name": "fx", "components": [{"type": "Transform", "localScale": [2, 3, 4]}], "children": [
            {"components": [{"type": "ParticleSystem", "pivot": [1, 2, 0.5]}, {"type": "ParticlePivotAdjust"}]}]})");
  Frames(3);
  // The pivot is multiplied by the scale once: (1 * 2, 2 * 3, 0.5 * 4). Three frames have passed,
  // so scaling the adjusted pivot again would show as (4, 18, 8) or more.
  Lua("near(child(fx, 0):GetComponent(ParticleSystem).pivot, Vector3(2, 6, 2))");
}

TEST_F(SceneHelpersTest, TheGeneratorBlackensTheRunAroundEachWhitePixel) {
  // The picture holds 600 pixels in rows of 100, and only number 300 is white. The run goes from
  // 300 - 200 = 100 to 300 + 199 = 499 and crosses the ends of rows, because it counts pixels in
  // storage order.
  Bitmap source(100, 6, {9, 9, 9, 77});
  source.pixels[300] = ToColor32(kWhite);
  WriteFile(scratch / "land.png", source.EncodePng());
  // Only a template reaches the generator: it names the picture and binds the event that starts the work.
  Build(fmt::format(
      R"({{"name": "tool", "components": [{{"type": "MapGenerator", "path": "{}"}}, {{"type": "Toggle",
    "onValueChangedCalls": [{{"target": {{"ref": "", "type": "MapGenerator"}}, "method": "Convert"}}]}}]}})",
      scratch / "land.png"));
  Lua("tool:GetComponent(Toggle).isOn = true");
  const Bitmap mask = Bitmap::Decode(ReadFile(scratch / "land_mask.png"));
  // Only the color is replaced: the alpha of 77 carries over from the source, both inside and
  // outside the run.
  for (const int index : {99, 500}) EXPECT_EQ(mask.pixels[index], (Color32{255, 255, 255, 77})) << index;
  for (const int index : {100, 499}) EXPECT_EQ(mask.pixels[index], (Color32{0, 0, 0, 77})) << index;
}

TEST_F(SceneHelpersTest, AuthoringMembersAreSetByTemplatesAndHiddenFromScripts) {
  AddAssets({{"shape.png", PngOf(1, {kWhite})}});
  SceneObject& tools = Build(R"({"name": "tools", "components": [
      {"type": "MapGenerator", "path": "land.png"}, {"type": "LightMapCollect"}, {"type": "FaceToCamera"},
      {"type": "ReferGameObjects", "names": ["generator", "light", "face", "image", "raw"], "monos": [
        {"ref": "", "type": "MapGenerator"}, {"ref": "", "type": "LightMapCollect"}, {"ref": "", "type": "FaceToCamera"},
        {"ref": "image", "type": "TXImage"}, {"ref": "raw", "type": "TRawImage"}]}],
    "children": [{"name": "image", "components": [{"type": "TXImage", "selfMask": {"asset": "shape"}}]},
                 {"name": "raw", "components": [{"type": "TRawImage", "selfMask": {"asset": "shape"}}]}]})");
  // These reads from C++ prove that the template did set the members, so the failures in Lua below
  // can't come from members that were left empty.
  EXPECT_EQ(tools.GetComponent<MapGenerator>()->path, "land.png");
  EXPECT_TRUE(tools.GetTransform().GetChild(0).Owner().GetComponent<TXImage>()->selfMask);
  EXPECT_TRUE(tools.GetTransform().GetChild(1).Owner().GetComponent<TRawImage>()->selfMask);

  // MapGenerator has no global name in Lua, so GetComponent can't be given it. ReferGameObjects
  // hands out the components by name instead, which shows that holding one still doesn't open its
  // hidden members.
  Lua(R"(
    local refs = tools:GetComponent(ReferGameObjects)
    local function part(name) return refs:Get(name) end
    local cases = {
      {"MapGenerator.path", function() return part("generator").path end},
      {"MapGenerator.path", function() part("generator").path = "/elsewhere.png" end},
      {"MapGenerator.Convert", function() part("generator"):Convert() end},
      {"LightMapCollect.Collect", function() part("light"):Collect() end},
      {"FaceToCamera.EditorUpdate", function() part("face"):EditorUpdate() end},
      {"TXImage.selfMask", function() return part("image").selfMask end},
      {"TXImage.selfMask", function() part("image").selfMask = nil end},
      {"TRawImage.selfMask", function() return part("raw").selfMask end},
      {"TRawImage.selfMask", function() part("raw").selfMask = nil end},
    }
    for _, case in ipairs(cases) do fails(case[1] .. ": there is no such member", case[2]) end
    equal(rawget(_G, "MapGenerator"), nil))");
  // The refused assignment must not have changed the path.
  EXPECT_EQ(tools.GetComponent<MapGenerator>()->path, "land.png");
}

}  // namespace
}  // namespace quarn
