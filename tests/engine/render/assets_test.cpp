/*
 * Loads assets from small in-memory files and checks what becomes of them: sprites, meshes,
 * materials and the errors of unreadable ones. `AddAssets` takes the file contents, and an asset
 * is then loaded by its file name without the extension. The last tests go on to a renderer's own
 * material and to a camera's conversions between screen and world.
 */
#include <sanitizer/lsan_interface.h>

#include "engine/assets/asset_bundle.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using RenderAssetsTest = EngineTest;

// Pixel rows count from the bottom, so the red upper half of the picture is found at y = 15 and
// the transparent one at y = 5. The border runs left, bottom, right, top: the inner part starts at
// (20 + 2) / 40 = 0.55 and 4 / 20 = 0.2, and measures (20 - 2 - 6) / 40 = 0.3 by (20 - 4 - 8) / 20
// = 0.4.
TEST_F(RenderAssetsTest, APictureIsAlsoASpriteAndADataAssetPicksAPartOfIt) {
  AssetBundle& bundle = AddAssets(
      {{"sheet.svg", R"(<svg width="40" height="20"><rect width="40" height="10" fill="#ff0000"/></svg>)"},
       {"frame.json",
        R"({"type": "Sprite", "texture": {"asset": "sheet"}, "rect": [20, 0, 20, 20], "border": [2, 4, 6, 8]})"}});
  const Ref<Sprite> whole = bundle.Load<Sprite>("sheet");
  EXPECT_EQ(whole->rect, (Rect{0, 0, 40, 20}));
  EXPECT_EQ(whole.Get(), bundle.Load<Sprite>("sheet"));
  EXPECT_THAT(whole->texture->GetPixel(5, 15), IsColor({1, 0, 0}));
  EXPECT_EQ(whole->texture->GetPixel(5, 5).a, 0);
  EXPECT_EQ(bundle.Load<Sprite>("frame")->InnerUv(), (Rect{0.55f, 0.2f, 0.3f, 0.4f}));

  bundle.Unload(true);
  EXPECT_FALSE(whole);
}

TEST_F(RenderAssetsTest, AnUnreadableAssetIsOneErrorThatNamesItsFile) {
  const std::string png = PngOf(2, {kWhite, kBlack});
  const std::pair<std::string, std::string> kCases[] = {
      {"a.png", ""},
      {"a.png", png.substr(0, png.size() / 2)},
      {"a.jpg", "\xFF\xD8\xFF\xE0 nonsense"},
      {"a.svg", R"(<svg width="9000" height="1"></svg>)"},
      {"a.json", R"({"type": "Sprite"})"},
      {"a.json", R"({"type": "Material", "shader": "No/Such"})"},
      {"a.json", R"({"type": "Mesh", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})"},
      {"a.json", R"({"type": "Mesh", "vertices": [[0, 0, 0]], "triangles": [0, 0]})"},
      {"a.json", R"({"type": "Mesh", "vertices": [[0, 0, 0]], "uv0": [[0, 0], [1, 1]]})"}};
  // `TakeErrors` also empties the list, so an error left over from one case would not count in the
  // next. The single matcher fails on a second error as well as on none.
  for (const auto& file : kCases) {
    EXPECT_EQ(AddAssets({file}).Load("a"), nullptr) << file.second;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(file.first))) << file.second;
  }
}

TEST_F(RenderAssetsTest, AnSvgWithoutASizeIsUnreadable) {
#ifdef __SANITIZE_ADDRESS__
  // SDL_image loses 16 bytes of its own on this path.
  const __lsan::ScopedDisabler leaksIgnored;
#endif
  EXPECT_EQ(AddAssets({{"a.svg", "<svg"}}).Load("a"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a.svg")));
}

// The first read of `material` makes the copy and later reads return it, so a change to it leaves
// the shared 2 alone. `Destroy` takes effect during the frame, hence the `Frames` before the last
// check.
TEST_F(RenderAssetsTest, ARenderersOwnMaterialIsACopyThatEndsWithIt) {
  AddAssets({{"skin.json", R"({"type": "Material", "shader": "Lit/Model", "keywords": ["_GRAY"],
                               "floats": {"_Amount": 2}, "colors": {"_Color": [1, 0, 0]}})"}});
  Build(R"({"name": "model", "active": false,
            "components": [{"type": "MeshRenderer", "sharedMaterial": {"asset": "skin"}}]})");
  Lua(R"(local renderer = model:GetComponent(MeshRenderer)
         own, shared = renderer.material, renderer.sharedMaterial
         assert(own ~= shared and own == renderer.material and own:IsKeywordEnabled("_GRAY"))
         equal(own.color, Color(1, 0, 0))
         own:SetFloat("_Amount", 3)
         equal(shared:GetFloat("_Amount"), 2)
         own:SetTextureOffset("_MainTex", Vector2(3, 4))
         equal(own:GetVector("_MainTex_ST"), Vector4(1, 1, 3, 4))
         SceneObject.Destroy(model))");
  Frames();
  Lua("assert(not IsAlive(own) and IsAlive(shared))");
}

// The camera looks straight down from 16 up, with +Z at the top of the picture. At depth 16 a view
// of 90 degrees reaches 16 up and 9 sideways on this 900 x 1600 screen, so (9, 0, 16) is the upper
// right corner; at depth 8 the left edge is at -4.5. The scale of 3 must not enter into it.
TEST_F(RenderAssetsTest, ATurnedCameraConvertsPointsBothWays) {
  const Camera& camera =
      *Build(R"({"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 90},
      {"type": "Transform", "localPosition": [0, 16, 0], "localEulerAngles": [90, 0, 0], "localScale": [3, 3, 3]}]})")
           .GetComponent<Camera>();
  Lua(R"(local camera = Camera.main
         near(camera:WorldToViewportPoint(Vector3(9, 0, 16)), Vector3(1, 1, 16))
         near(camera:ScreenToWorldPoint(Vector3(0, 800, 8)), Vector3(-4.5, 8, 0)))");
  const Ray ray = camera.ScreenPointToRay({450, 1600});
  EXPECT_LT(Distance(ray.direction, Normalized(Vector3{0, -1, 1})), 1e-4f);
  // The ray starts on the near plane, 0.3 in front of the camera.
  EXPECT_LT(Distance(ray.origin, Vector3{0, 15.7f, 0.3f}), 1e-4f);
}

}  // namespace
}  // namespace quarn
