/*
 * Checks the material variants that graphics share, and the masks that clip them, partly through
 * the registered variants and partly through drawn pixels. A graphic asks for a variant through
 * its inputs, such as its gray value and the mask above it; equal inputs lead to the same
 * material, which goes when its last user leaves. On the 200 x 200 canvas a centred square of 100
 * covers the pixels from 50 to 150, and the sampled points lie close to such edges.
 */
#include "engine/render/renderer.h"
#include "engine/scene/screen.h"
#include "src/ui/core/t_pixel_mask.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using testing::Key;
using testing::SizeIs;

constexpr Color kRed{1, 0, 0};

/// A canvas of 200 x 200 pixels, in whose middle `add` puts squares of 100.
class ToolkitGraphicTest : public PixelTest {
 protected:
  ToolkitGraphicTest() {
    Screen::SetResolution(200, 200);
    Build(R"({"name": "ui", "components": [{"type": "Canvas"}]})");
    Lua(R"(
      function add(name, class, parent, x, y)
        local object = SceneObject(name, RectTransform)
        object.transform:SetParent(parent.transform, false)
        object.transform.anchoredPosition = Vector2(x or 0, y or 0)
        _G[name] = object:AddComponent(class)
        return _G[name]
      end
      function cover(image) image.transform.sizeDelta = Vector2(1000, 1000) end
    )");
  }

  // Refers to the live registry, so a check sees its state at that moment.
  const decltype(TEffectUtils::managedMaterials)& variants = TEffectUtils::managedMaterials;
};

// Gray 0 still asks for a variant, one without keywords, whereas -1 returns the graphic to its
// plain material. The copy made by Instantiate starts on the plain material and holds no variant,
// or the registry would not be empty at the end.
TEST_F(ToolkitGraphicTest, EqualInputsShareAVariantThatEndsWithItsLastUser) {
  Lua("add('a', TXImage, ui) add('b', TRawImage, ui) plain = a.material");
  EXPECT_THAT(variants, IsEmpty());

  Lua("a:ChangeGray(1) b:ChangeGray(1) gray = a.material assert(gray ~= plain and b.material == gray)");
  ASSERT_THAT(variants, ElementsAre(Key("0_0_0_1_False_0")));
  EXPECT_THAT(variants.begin()->second->children, SizeIs(2));

  Lua("SceneObject.Destroy(b.object)");
  Frames(2);
  Lua("assert(IsAlive(gray)) a:ChangeGray(0)");
  Frames();
  Lua("assert(not IsAlive(gray))");
  ASSERT_THAT(variants, ElementsAre(Key("0_0_0_0_False_0")));
  EXPECT_THAT(variants.begin()->second->mat->Keywords(), IsEmpty());

  Lua("equal(SceneObject.Instantiate(a.object):GetComponent(TXImage).material, plain)");
  Lua("a:ChangeGray(-1) equal(a.material, plain)");
  EXPECT_THAT(variants, IsEmpty());
}

// The destruction takes effect with the next frame, so the variant is still registered right after
// the call.
TEST_F(ToolkitGraphicTest, AGraphicThatWasNeverSwitchedOnStillReleasesItsVariant) {
  Lua("ui:SetActive(false) add('a', TXImage, ui):ChangeGray(1) SceneObject.Destroy(ui)");
  EXPECT_THAT(variants, SizeIs(1));
  Frames();
  EXPECT_THAT(variants, IsEmpty());
}

// The steps build on each other, so their order matters. An inactive graphic stays with its old
// mask until it is switched on again, and one without a parent keeps its registration until it is
// placed under the canvas once more. Both images have equal inputs, so a mask's first entry counts
// all its users.
TEST_F(ToolkitGraphicTest, FollowsTheMaskAboveIt) {
  Lua("add('one', TPixelMask, ui) add('two', TPixelMask, ui) add('a', TXImage, one) add('b', TXImage, one)");
  const auto users = [this](const char* mask) {
    const auto& registered = Eval<TPixelMask*>(mask)->ManagedMaterials();
    return registered.empty() ? 0 : registered.begin()->second.count;
  };
  const std::tuple<const char*, int, int> steps[] = {
      {"", 2, 0},
      {"a.transform.parent = two.transform", 1, 1},
      {"b.object:SetActive(false) b.transform.parent = two.transform", 1, 1},
      {"b.object:SetActive(true)", 0, 2},
      {"b.transform.parent = nil", 0, 2},
      {"b.transform.parent = ui.transform", 0, 1},
  };
  for (const auto& [change, underOne, underTwo] : steps) {
    Lua(change);
    EXPECT_EQ(std::pair(users("one"), users("two")), std::pair(underOne, underTwo)) << change;
  }
}

// The outer mask covers 50 to 150 and the inner one 90 to 190, so 90 to 150 remains on both axes.
// Mirroring the outer mask moves the inner one to 10 to 110 in x, which leaves 50 to 110. With the
// outer mask off, x = 40 is a hit, as the inner mask alone contains it.
TEST_F(ToolkitGraphicTest, NestedMasksClipDrawingAndHitsToTheirOverlap) {
  Lua("add('outer', TPixelMask, ui) add('inner', TPixelMask, outer, 40, 40) cover(add('a', TXImage, inner))");
  Draw();
  const Graphic& image = *Eval<Graphic*>("a");
  const std::tuple<int, int, bool> points[] = {
      {92, 92, true}, {148, 148, true}, {88, 120, false}, {152, 120, false}, {120, 152, false}};
  for (const auto& [x, y, isInside] : points) {
    EXPECT_THAT(Pixel(x, y), IsColor(isInside ? kWhite : kBlack)) << x << ", " << y;
    EXPECT_EQ(image.Raycast({static_cast<float>(x), static_cast<float>(y)}, nullptr), isInside);
  }

  Lua("outer.transform.localScale = Vector3(-1, 1, 1)");
  Draw();
  EXPECT_THAT(Pixel(60, 120), IsColor(kWhite));
  EXPECT_THAT(Pixel(120, 120), IsColor(kBlack));

  Lua("outer.enabled = false");
  EXPECT_TRUE(image.Raycast({40, 120}, nullptr));
}

// The fade runs from the left edge at 50 over 40 pixels, so x = 70 is half way. Setting use3DMask
// is followed by ChangeGray because the keyword is chosen at registration; the new edge is hard,
// between 48 and 52.
TEST_F(ToolkitGraphicTest, AMaskChoosesItsKindOfEdgeWhenAVariantRegisters) {
  Lua("add('mask', TPixelMask, ui).fade = Vector4(40, 0, 0, 0) cover(add('a', TXImage, mask))");
  Draw();
  EXPECT_THAT(Eval<Material*>("a.material")->Keywords(), ElementsAre("_MASK_FADE"));
  EXPECT_THAT(Pixel(70, 100), IsColor({0.5f, 0.5f, 0.5f}));
  EXPECT_THAT(Pixel(148, 100), IsColor(kWhite));

  Lua("mask.use3DMask = true a:ChangeGray(0)");
  Draw();
  EXPECT_THAT(Eval<Material*>("a.material")->Keywords(), ElementsAre("_USE_3DMASK"));
  EXPECT_THAT(Pixel(52, 100), IsColor(kWhite));
  EXPECT_THAT(Pixel(48, 100), IsColor(kBlack));
}

// The alpha texture keeps the left half and the self mask the upper half, so just the upper left
// quarter is drawn. Gray turns pure red into 0.3 in each channel.
TEST_F(ToolkitGraphicTest, DrawsSplitAlphaSelfMaskAndGray) {
  AddAssets({{"red.png", PngOf(1, {kRed})},
             {"leftHalf.png", PngOf(2, {kWhite, kBlack})},
             {"upperHalf.png", PngOf(1, {kClear, kWhite})},
             {"split.json",
              R"({"type": "Sprite", "texture": {"asset": "red"}, "alphaTexture": {"asset": "leftHalf"}})"}});
  Build(R"({"name": "a", "components": [
    {"type": "TXImage", "sprite": {"asset": "split"}, "selfMask": {"asset": "upperHalf"}}]})");
  Lua("a.transform:SetParent(ui.transform, false)");
  Draw();
  EXPECT_THAT(Pixel(60, 140), IsColor(kRed));
  EXPECT_THAT(Pixel(140, 140), IsColor(kBlack));
  EXPECT_THAT(Pixel(60, 60), IsColor(kBlack));

  Lua("a:GetComponent(TXImage):ChangeGray(1)");
  Draw();
  EXPECT_THAT(Pixel(60, 140), IsColor({0.3f, 0.3f, 0.3f}));
}

// The quad of 500 would fill the screen, so black pixels come from the masks. The pixel mask
// leaves 50 to 150, and the wall, centred at 160 and 80 wide, hides everything from 120 on. The
// point at 125 is inside both, so the wall must be what hides it.
TEST_F(ToolkitGraphicTest, RenderersAreClippedByAGroupAndHiddenByAParticleMask) {
  AddAssets({{"red.png", PngOf(1, {kRed})},
             {"quad.json", R"({"type": "Mesh", "shapes": [{"kind": "Quad", "size": [500, 500, 1]}]})"},
             {"glow.json",
              R"({"type": "Material", "shader": "Unlit/Transparent", "mainTexture": {"asset": "red"}})"}});
  Build(R"({"name": "effect", "components": [{"type": "TRendererMaskGroup"}], "children": [
    {"name": "spark", "components": [
      {"type": "Transform", "localPosition": [0, 0, 5]}, {"type": "MeshFilter", "mesh": {"asset": "quad"}},
      {"type": "MeshRenderer", "sortingOrder": 2, "sharedMaterials": [{"asset": "glow"}]}]}]})");
  Lua(R"(
    local eye, canvas = SceneObject('eye'):AddComponent(Camera), ui:GetComponent(Canvas)
    eye.orthographic = true
    canvas.renderMode, canvas.worldCamera = RenderMode.ScreenSpaceCamera, eye
    effect.transform:SetParent(add('mask', TPixelMask, ui).transform, false)
    add('wall', TParticleMask, ui, 60, 0).transform.sizeDelta = Vector2(80, 200)
  )");
  Draw();
  EXPECT_THAT(Pixel(115, 100), IsColor(kRed));
  EXPECT_THAT(Pixel(40, 100), IsColor(kBlack));
  EXPECT_THAT(Pixel(125, 100), IsColor(kBlack));
}

}  // namespace
}  // namespace quarn
