/*
 * Checks that a panel grays its images and buttons together, and that a model grays a material of
 * its own. The panel tests share a fixture whose Lua globals are the panel's gray component, an
 * image and a button. GrayOf reads an image's state: -1 before it has been set, then 1 for gray
 * and 0 for normal.
 */
#include "engine/render/renderer.h"
#include "src/ui/core/tx_image.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class GrayingTest : public EngineTest {
 protected:
  GrayingTest() {
    // The null entry stands for a reference that is not filled in. The button uses the Animation
    // transition, so its image must be left alone while the button itself is disabled.
    Build(R"({"name": "panel", "components": [{"type": "UPanelGray",
        "images": [{"ref": "icon", "type": "TXImage"}, null, {"ref": "button", "type": "TXImage"}],
        "selectables": [{"ref": "button", "type": "TButton"}]}],
      "children": [
        {"name": "icon", "components": [{"type": "TXImage", "color": [1, 0, 0, 1]}]},
        {"name": "button", "components": [{"type": "TXImage"}, {"type": "TButton", "transition": "Animation"}]}]})");
    Lua(R"(
      gray = panel:GetComponent(UPanelGray)
      icon = panel.transform:Find('icon'):GetComponent(TXImage)
      button = panel.transform:Find('button'):GetComponent(TButton)
    )");
  }

  int GrayOf(const char* image) { return Eval<TXImage*>(image)->ctrl.Gray(); }
};

TEST_F(GrayingTest, APanelGraysFromItsFirstFrameAndSparesAnimatedButtons) {
  // Before its first frame the panel just remembers the request, so the button stays usable and
  // the icon untouched. After that frame SetGray acts at once.
  Lua("gray:SetGray(true) assert(button.interactable and UPanelGray.imageMat.name == 'PelkGraphic')");
  EXPECT_EQ(GrayOf("icon"), -1);
  Frames();
  EXPECT_EQ(GrayOf("icon"), 1);
  EXPECT_EQ(GrayOf("button:GetComponent(TXImage)"), -1);

  Lua("assert(not button.interactable) gray:SetGray(false) assert(button.interactable)");
  EXPECT_EQ(GrayOf("icon"), 0);
}

TEST_F(GrayingTest, ThePanelsListsStayParallel) {
  Frames();
  // Adding the same image twice keeps one entry and takes the new colour. Removing an image that
  // is not in the list gives -1.
  Lua(R"(
    near(gray.colors[1], Color(1, 0, 0, 1))
    gray.isGray = true
    extra = SceneObject('extra'):AddComponent(TXImage)
    equal(gray:RemoveGraphic(extra), -1)
    gray:AddGraphic(extra)
    gray:AddGraphic(extra, Color(0, 0, 1, 1))
    SceneObject.Destroy(icon.object)
  )");
  EXPECT_EQ(GrayOf("extra"), 1);
  // Destroy takes effect with the frame, so the icon's entry goes stale only now.
  Frames();
  // With the stale entries gone, extra is second in both lists: colors[2] in Lua, but index 1 from
  // RemoveGraphic, which counts from 0. Refilling an empty list finds the button's image alone,
  // since extra is not under the panel.
  Lua(R"(
    gray:RemoveMissImg()
    near(gray.colors[2], Color(0, 0, 1, 1))
    equal(gray:RemoveGraphic(extra), 1)
    gray.images = {}
    gray:UpdateGraphics()
    equal(gray.images, {button:GetComponent(TXImage)})
    equal(#gray.colors, 1)
  )");
}

TEST_F(GrayingTest, AModelGraysItsOwnCopyOfTheMaterial) {
  Lua("model = SceneObject('model'):AddComponent(MeshRenderer) gray = model.object:AddComponent(U3DGray)");
  // The renderer has no material yet, and the call must cope with that. The same value is set
  // again below and must still reach the material given in between.
  Lua("gray:SetGray(true)");
  Material& shared = Create<Material>(Shader::Find("Unlit/Texture"));
  Renderer& model = *Eval<Renderer*>("model");
  model.SetSharedMaterial(&shared);
  Lua("gray:SetGray(true)");
  EXPECT_TRUE(model.OwnMaterial()->IsKeywordEnabled("_GRAY"));
  EXPECT_FALSE(shared.IsKeywordEnabled("_GRAY"));
}

}  // namespace
}  // namespace quarn
