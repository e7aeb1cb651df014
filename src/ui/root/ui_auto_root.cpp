/*
 * Keeps a table from layer names to the transforms that windows are placed under. `OnCreate` makes
 * the object the current root and fills the table; `UIAutoPath` later gets the root through
 * `Instance` and asks `GetLayerById` for its parent. On a notched screen each layer found also
 * gets an inner area, which is then handed out in place of the layer itself.
 */
#include "src/ui/root/ui_auto_root.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "src/ui/core/notch_adjust.h"
#include "src/ui/root/gaussian_blur.h"
#include "src/ui/root/ui_auto_path.h"

namespace quarn {
namespace {

Transform& MakeNotchFreeArea(Transform& layer) {
  RectTransform& area = SceneObject::New("Adjust").AddComponent<RectTransform>();
  area.Owner().SetLayer(layer.Owner().Layer());
  area.SetParent(&layer, false);
  area.SetAnchorMin({0, 0});
  area.SetAnchorMax({1, 1});
  area.SetSizeDelta({0, 0});
  // Lowers the top edge by the notch, with the other edges still on the layer's. It comes after
  // the zero size delta, which stands for the layer's full size and would undo the inset.
  area.SetOffsetMax({0, -NotchAdjust::notchWidth});
  return area;
}

}  // namespace

// Entry i here belongs to entry i of `UIR_PATH_DEFINE`. `OnCreate` indexes both by this list's
// size, so a layer has to be added to both at the same position.
const std::vector<std::string> UIAutoRoot::UIR_DEFINE{
    "3DUI", "BgUI", "BasicUI", "MainUI", "PopupUI", "UpPopupUI", "TipsUI", "LoadingUI", "VeryTopUI"};

const std::vector<std::string> UIAutoRoot::UIR_PATH_DEFINE{
    "Layer3D/3DUI",       "LayerBottom/BgUI", "LayerBottom/BasicUI", "LayerBottom/MainUI", "LayerTop/PopupUI",
    "LayerTop/UpPopupUI", "LayerTop/TipsUI",  "LayerTop/LoadingUI",  "LayerTop/VeryTopUI"};

QUARN_DESCRIBE(UIAdjust) {
  type.Constructor<>();
  type.Field("Path", &UIAdjust::path, Scripts);
  type.Field("Adjust", &UIAdjust::adjust, Scripts);
}

QUARN_DESCRIBE(UIAutoRoot, Component) {
  // The lambda returns by value, so what is handed on is a copy and not the constant list itself.
  type.StaticProperty("UIR_DEFINE", [] { return UIAutoRoot::UIR_DEFINE; });
  type.StaticProperty("UIR_PATH_DEFINE", [] { return UIAutoRoot::UIR_PATH_DEFINE; });
  type.StaticField("instance", &UIAutoRoot::instance, Scripts);
  type.Field("blurEffect", &UIAutoRoot::blurEffect, Authored | Scripts);
  type.Field("childrenMap", &UIAutoRoot::childrenMap, Scripts);
  type.StaticMethod("GetInstance", &UIAutoRoot::GetInstance);
  type.Method("GetLayerById", &UIAutoRoot::GetLayerById);
}

void UIAutoRoot::GetInstance(const SceneObject& root) { instance = root.GetComponent<UIAutoRoot>(); }

// Reads only the window's `uiRoot`. The result is null both for an unknown name and for a known
// layer whose object wasn't found at creation.
Transform* UIAutoRoot::GetLayerById(const UIAutoPath& ui) const {
  const auto found = childrenMap.find(ui.uiRoot);
  if (found == childrenMap.end()) return nullptr;
  const UIAdjust& layer = *found->second;
  // A root that stood before the start-up learnt of the notch has no inner areas.
  return NotchAdjust::isNotch && layer.adjust ? layer.adjust : layer.path;
}

void UIAutoRoot::OnCreate() {
  // A second root only causes a warning and then takes over from the first.
  if (instance) LogWarning("ui root must only one");
  instance = this;

  for (size_t i = 0; i < UIR_DEFINE.size(); ++i) {
    const auto layer = std::make_shared<UIAdjust>();
    layer->path = GetTransform().Find(UIR_PATH_DEFINE[i]);
    if (NotchAdjust::isNotch && layer->path) layer->adjust = &MakeNotchFreeArea(*layer->path);
    // The entry is stored even when the object is missing, so the table has all the names after
    // creation.
    childrenMap[UIR_DEFINE[i]] = layer;
  }
}

}  // namespace quarn
