/*
 * Places quads and other meshes before a camera, draws, and compares single pixels with the
 * colours they should have. The fixture builds an inactive quad and the Lua function `place`,
 * which clones it, gives the clone a material of its own and activates it. With 10 pixels to a
 * unit, a quad at the origin covers pixels 30 to 70 both ways, and y counts upwards. Some tests
 * compare `RenderStats` counters before and after a draw, so there the order of draws and readings
 * matters.
 */
#include "engine/render/drawing.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"
#include "engine/scene/screen.h"
#include "tests/support/pixel_test.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

/// A screen of 100 x 100 pixels, which shows the world from -5 to 5 on blue.
class DrawingTest : public PixelTest {
 protected:
  DrawingTest() {
    Screen::SetDisplaySize(100, 100);
    AddAssets({{"quad.json", R"({"type": "Mesh", "shapes": [{"kind": "Quad", "size": [4, 4, 1]}]})"},
               {"corners.png", PngOf(2, {kRed, kGreen, kBlack, kWhite})}});
    // The camera stands at z = -10 and looks along +Z, so a smaller z is nearer to it.
    Build(R"({"name": "eye", "components": [{"type": "Transform", "localPosition": [0, 0, -10]},
              {"type": "Camera", "orthographic": true, "backgroundColor": [0, 0, 1]}]})");
    Build(R"({"name": "quad", "active": false,
              "components": [{"type": "MeshFilter", "mesh": {"asset": "quad"}}, {"type": "MeshRenderer"}]})");
    Lua(R"(camera = eye:GetComponent(Camera)
           function place(shader, color, z)
             local renderer = SceneObject.Instantiate(quad):GetComponent(MeshRenderer)
             renderer.sharedMaterial = Material(shader)
             renderer.sharedMaterial.color = color
             renderer.transform.position = Vector3(0, 0, z or 0)
             renderer.object:SetActive(true)
             return renderer
           end
           red, green, white = Color(1, 0, 0), Color(0, 1, 0), Color(1, 1, 1))");
  }

  // Point filtering keeps the four texels from blending, so a pixel shows exactly one of them. Red
  // and green are the lower row, black and white the upper. The change is made to the loaded asset
  // itself, which later calls return again.
  static Texture2D& Corners() {
    auto& corners = dynamic_cast<Texture2D&>(*AssetBundle::Resources().Resolver()("corners"));
    corners.filterMode = FilterMode::Point;
    return corners;
  }

  Color DrawMiddle() {
    Draw();
    return Pixel(50, 50);
  }
};

TEST_F(DrawingTest, NothingIsDrawnUntilPixelsAreAskedFor) {
  Lua("place('Unlit/Texture', red)");
  Frames(3);
  EXPECT_EQ(RenderStats::LiveGpuObjects(), 0);

  // The request leads to one drawn frame, although three pass. The two pixels lie on either side
  // of the quad's left edge at 30.
  Lua("App.SaveScreenshot('shots/one.png')");
  Frames(3);
  EXPECT_EQ(RenderStats::framesDrawn, 1);
  const Bitmap shot = Bitmap::Decode(ReadFile(scratch / "data/shots/one.png"));
  EXPECT_THAT(ToColor(shot.At(31, 31)), IsColor(kRed));
  EXPECT_THAT(ToColor(shot.At(29, 31)), IsColor(kBlue));
}

TEST_F(DrawingTest, TexturesStandUprightAndOnlyChangesAreUploaded) {
  Eval<Material*>("place('Unlit/Texture', white).material")->SetMainTexture(&Corners());
  Draw();
  EXPECT_THAT(Pixel(40, 40), IsColor(kRed));
  EXPECT_THAT(Pixel(60, 40), IsColor(kGreen));
  EXPECT_THAT(Pixel(60, 60), IsColor(kWhite));

  const int64_t texels = RenderStats::texelsUploaded;
  const int64_t vertices = RenderStats::verticesUploaded;
  // Byte 1 of row 1 is the green of its first texel, which turns from black to green. The upload
  // is that row alone, 2 texels, and no vertices are sent again.
  Corners().EditRows(1, 1)[1] = 255;
  Draw();
  EXPECT_THAT(Pixel(40, 60), IsColor(kGreen));
  EXPECT_EQ(RenderStats::texelsUploaded - texels, 2);
  EXPECT_EQ(RenderStats::verticesUploaded, vertices);
}

// Three texels of one byte make rows that are no multiple of four bytes, which an upload has to
// allow for. 128 of 255 is about half, so red and the blue behind it mix evenly.
TEST_F(DrawingTest, SingleChannelTexturesAreWhiteWithThatAlpha) {
  auto& coverage = Create<Texture2D>(3, 3, TextureFormat::Alpha8);
  std::ranges::fill(coverage.EditRows(0, 3), 128);
  Eval<Material*>("place('Unlit/Transparent', red).material")->SetMainTexture(&coverage);
  EXPECT_THAT(DrawMiddle(), IsColor({0.5f, 0, 0.5f}));
}

TEST_F(DrawingTest, DepthHidesAndSortingOrderComesBeforeDistance) {
  Lua("near, far = place('Unlit/Transparent', red, 1), place('Unlit/Transparent', green, 2)");
  EXPECT_THAT(DrawMiddle(), IsColor(kRed));
  Lua("far.sortingOrder = 1");
  EXPECT_THAT(DrawMiddle(), IsColor(kGreen));
  // The opaque quad is drawn before the transparent ones in spite of its higher order; otherwise
  // it would cover the red one, which leaves no depth behind. Lying at 1.5, it hides the green
  // quad at 2 but not the red one at 1.
  Lua("place('Unlit/Texture', white, 1.5).sortingOrder = 5");
  EXPECT_THAT(DrawMiddle(), IsColor(kRed));
  Lua("near.enabled = false");
  EXPECT_THAT(DrawMiddle(), IsColor(kWhite));
}

// The mask 4 is 1 << 2, layer 2 alone. The second camera clears depth but not colour, so its green
// quad covers the nearer red one. At depth -1 it draws first, and the other camera then clears its
// picture away.
TEST_F(DrawingTest, CamerasDrawTheirLayersInOrderOfDepth) {
  Lua(R"(place('Unlit/Texture', red, 0)
         place('Unlit/Texture', green, 3).object.layer = 2
         second = SceneObject.Instantiate(eye):GetComponent(Camera)
         second.cullingMask, second.clearFlags, second.depth = 4, CameraClearFlags.Depth, 1)");
  EXPECT_THAT(DrawMiddle(), IsColor(kGreen));
  Lua("second.depth = -1");
  EXPECT_THAT(DrawMiddle(), IsColor(kRed));

  Lua("second.depth, second.targetTexture = 1, RenderTexture(10, 10, 24)");
  EXPECT_THAT(DrawMiddle(), IsColor(kRed));
  EXPECT_THAT(ToColor(Drawing::ReadPixels(*Eval<RenderTexture*>("second.targetTexture")).At(5, 5)),
              IsColor(kGreen));
}

// At distance 10 a view of 90 degrees spans 20 units, 5 pixels each. The point (2, 4, 0) is the
// quad's upper left corner and lands on 50 + 10 = 60 and 50 + 20 = 70; the pixels tested lie just
// inside it, to its left and above it.
TEST_F(DrawingTest, APerspectivePictureAgreesWithThePointConversions) {
  Lua(R"(camera.orthographic, camera.fieldOfView = false, 90
         place('Unlit/Texture', red).transform.position = Vector3(4, 2, 0)
         near(camera:WorldToScreenPoint(Vector3(2, 4, 0)), Vector3(60, 70, 10)))");
  Draw();
  EXPECT_THAT(Pixel(61, 68), IsColor(kRed));
  EXPECT_THAT(Pixel(58, 68), IsColor(kBlue));
  EXPECT_THAT(Pixel(61, 71), IsColor(kBlue));
}

TEST_F(DrawingTest, EveryShapeShowsItsOutside) {
  Lua("lit = place('Lit/Model', white); lit.material:SetVector('_LightDir', Vector4(0, 0, -1, 0))");
  for (const auto kind :
       {MeshShapeKind::Box, MeshShapeKind::Sphere, MeshShapeKind::Cylinder, MeshShapeKind::Cone}) {
    auto& mesh = Create<Mesh>();
    MeshShape{.kind = kind, .size = {4, 8, 4}}.AddTo(mesh.geometry);
    Eval<MeshFilter*>("lit.object:GetComponent(MeshFilter)")->mesh = &mesh;
    // The light comes from the camera's side, so a surface is white if its normal points outwards
    // and its front is the side drawn. The tolerance leaves room for sides that lean, as the
    // cone's do.
    EXPECT_THAT(DrawMiddle(), IsColor(kWhite, 0.05f)) << static_cast<int>(kind);
  }
}

// Both shapes of the mesh lie in the same place, so the bones alone part them. The empty reference
// is the model itself, at x = -2, pixel 30; the arm is 3 units higher, pixel 80.
TEST_F(DrawingTest, SkinnedVerticesFollowTheirBones) {
  AddAssets({{"pair.json",
              R"({"type": "Mesh", "shapes": [{"color": [1, 0, 0]}, {"color": [0, 1, 0], "bone": 1}]})"},
             {"flat.json", R"({"type": "Material", "shader": "Unlit/Texture"})"}});
  Build(R"({"name": "model", "children": [{"name": "arm"}], "components": [{"type": "SkinnedMeshRenderer",
            "mesh": {"asset": "pair"}, "sharedMaterial": {"asset": "flat"}, "bones": [{"ref": ""}, {"ref": "arm"}]}]})");
  Lua("model.transform.position = Vector3(-2, 0, 0); model.transform:GetChild(0).localPosition = Vector3(0, "
      "3, 0)");
  Draw();
  EXPECT_THAT(Pixel(30, 50), IsColor(kRed));
  EXPECT_THAT(Pixel(30, 80), IsColor(kGreen));
}

TEST_F(DrawingTest, TheModelShaderHonoursGrayFogBlocksAndLightmaps) {
  Lua("lit = place('Lit/Model', red); lit.material:EnableKeyword('LIGHTMAP_ON'); "
      "lit.material:EnableKeyword('_GRAY')");
  EXPECT_THAT(DrawMiddle(), IsColor({0.3f, 0.3f, 0.3f}));

  // The quad is 10 from the camera, so the fog's share is (10 - 5) / (25 - 5) = 0.25.
  Lua(R"(lit.material:DisableKeyword('_GRAY')
         RenderSettings.fog, RenderSettings.fogColor = true, green
         RenderSettings.fogStartDistance, RenderSettings.fogEndDistance = 5, 25)");
  EXPECT_THAT(DrawMiddle(), IsColor({0.75f, 0.25f, 0}));

  Corners();
  // A scale of 0 makes the whole quad read the lightmap at (0.75, 0.25), its green texel. The
  // block's colour replaces the material's red: with red the product would be black.
  Lua(R"(RenderSettings.fog, RenderSettings.lightmaps = false, {Texture2D(1, 1)}
         lit.lightmapIndex, lit.lightmapScaleOffset = 0, Vector4(0, 0, 0.75, 0.25))");
  Eval<Texture2D*>("RenderSettings.lightmaps[1]")->SetPixels(Corners().GetPixels());
  Eval<Renderer*>("lit")->propertyBlock.SetColor("_Color", {1, 0.5f, 1});
  EXPECT_THAT(DrawMiddle(), IsColor({0, 0.5f, 0}));
}

TEST_F(DrawingTest, TheDissolveRemovesDarkPlacesFirst) {
  Lua("dying = place('Lit/Model', red).material; dying.shader = 'ZQ/Hero/hero_battle_dissolve'");
  Eval<Material*>("dying")->SetTexture("_DissolveSrc", &Corners());
  Lua("dying:EnableKeyword('LIGHTMAP_ON'); dying:SetFloat('_alpha', 0); dying:SetFloat('_Amount', 0.5)");
  Draw();
  EXPECT_THAT(Pixel(40, 60), IsColor(kBlue));
  EXPECT_THAT(Pixel(60, 60), IsColor({0.25f, 0, 0.5f}));
  Lua("dying:SetFloat('_Amount', 1)");
  Draw();
  EXPECT_THAT(Pixel(60, 60), IsColor(kBlue));
}

TEST_F(DrawingTest, EveryShaderCompiles) {
  const std::vector<std::string> files = ListFiles(RepositoryPath("shaders"));
  // With no files, the comparison of calls below would be 0 with 0 and pass.
  ASSERT_FALSE(files.empty());
  int64_t expectedCalls = 0;
  for (const std::string& file : files) {
    if (file.starts_with("include/")) continue;
    Lua(fmt::format("place('{}', white)", file.substr(0, file.rfind('.'))));
    ++expectedCalls;
  }
  Draw();
  EXPECT_EQ(RenderStats::drawCalls, expectedCalls);
}

// Two materials ask for the same shader, and still one error is logged.
TEST_F(DrawingTest, AMissingShaderIsOneErrorAndDrawsNothing) {
  Lua("place('No/Such', red); place('No/Such', green)");
  EXPECT_THAT(DrawMiddle(), IsColor(kBlue));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No/Such")));
}

TEST_F(DrawingTest, DestroyedAssetsGiveBackTheirGpuObjects) {
  Lua("shown = place('Unlit/Texture', red)");
  Draw();
  // The count is taken after a draw, so that it already holds what `shown` and the screen need.
  // Returning to it later shows that both textures are released, and that the change of resolution
  // replaces the picture's objects instead of adding to them.
  const int before = RenderStats::LiveGpuObjects();
  Lua("picture, target = Texture2D(4, 4), RenderTexture(8, 8, 24)"
      "shown.material.mainTexture = picture; place('Unlit/Texture', red).material.mainTexture = target");
  Draw();
  EXPECT_GT(RenderStats::LiveGpuObjects(), before);

  Lua("SceneObject.Destroy(picture); SceneObject.Destroy(target)");
  Screen::SetResolution(50, 60);
  Draw();
  Draw();
  EXPECT_EQ(RenderStats::LiveGpuObjects(), before);
  EXPECT_EQ(picture.height, 60);
}

}  // namespace
}  // namespace quarn
