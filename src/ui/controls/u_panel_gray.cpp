/*
 * Passes one gray flag on to a list of graphics and, inverted, to a list of controls. `SetGray`
 * merely records the flag until `OnFirstFrame` sets `isStart` and applies it. Scripts can write
 * `images` directly, so adding and removing match the length of `colors` to it before one index is
 * used in both.
 */
#include "src/ui/controls/u_panel_gray.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "src/ui/controls/t_button.h"
#include "src/ui/core/pelk_controller.h"

namespace quarn {
namespace {

bool IsOnAnimatedButton(const Graphic& graphic) {
  const auto* button = graphic.Owner().GetComponent<TButton>();
  return button && button->transition == Selectable::Transition::Animation;
}

}  // namespace

QUARN_DESCRIBE(UPanelGray, Component) {
  type.StaticField("imageMat", &UPanelGray::imageMat, Scripts);
  type.Field("images", &UPanelGray::images, Authored | Scripts);
  type.Field("colors", &UPanelGray::colors, Authored | Scripts);
  type.Field("selectables", &UPanelGray::selectables, Authored | Scripts);
  type.Field("isGray", &UPanelGray::isGray, Authored | Scripts);
  type.Method("SetGray", &UPanelGray::SetGray);
  type.Method("UpdateGraphics", &UPanelGray::UpdateGraphics);
  type.Method("AddGraphic", Overload<Graphic&>(&UPanelGray::AddGraphic));
  type.Method("AddGraphic", Overload<Graphic&, Color>(&UPanelGray::AddGraphic));
  type.Method("RemoveGraphic", &UPanelGray::RemoveGraphic);
  type.Method("RemoveMissImg", &UPanelGray::RemoveMissImg);
}

void UPanelGray::SetGray(bool v) {
  isGray = v;
  if (!isStart) return;
  for (Graphic* graphic : images) {
    // A null entry casts to null, so it is skipped like a graphic that is not `IGrayable`.
    auto* grayable = dynamic_cast<IGrayable*>(graphic);
    if (grayable && !IsOnAnimatedButton(*graphic)) grayable->ChangeGray(v ? 1 : 0);
  }
  // A copy, because a button tells its listeners.
  for (Selectable* control : std::vector(selectables)) {
    if (control) control->SetInteractable(!v);
  }
}

void UPanelGray::UpdateGraphics() {
  const std::vector<Graphic*> found = Owner().GetComponentsInChildren<Graphic>();
  images.assign(found.begin(), found.end());
  colors.assign(images.size(), kWhite);
}

void UPanelGray::AddGraphic(Graphic& img, Color color) {
  // Before the first frame this makes sure of the material and the colours; the `SetGray` below
  // then merely stores the flag.
  if (!isStart) OnCreate();
  if (IndexOf(&img) < 0) images.emplace_back(&img);
  MatchColorsToImages();
  colors[IndexOf(&img)] = color;
  SetGray(isGray);
}

int UPanelGray::RemoveGraphic(Graphic* img) {
  const int index = IndexOf(img);
  if (index >= 0) RemoveAt(index);
  return index;
}

void UPanelGray::RemoveMissImg() {
  if (!isStart) return;
  // Runs backwards, because `RemoveAt` shifts the later entries down and a forward walk would skip
  // one.
  for (int i = static_cast<int>(images.size()) - 1; i >= 0; --i) {
    if (!images[i]) RemoveAt(i);
  }
}

// Can run more than once before the first frame, through `AddGraphic`, so it makes the shared
// material only when there is none and rebuilds the colours from the graphics.
void UPanelGray::OnCreate() {
  if (!imageMat) {
    imageMat = &Create<Material>(Shader::Find("UI/PelkGraphic"));
    imageMat->name = "PelkGraphic";
  }
  std::erase_if(images, [](Ref<Graphic> image) { return !image; });
  colors.clear();
  MatchColorsToImages();
}

void UPanelGray::OnFirstFrame() {
  isStart = true;
  // Applies a false flag as well, which makes the listed controls interactable whatever they were
  // before.
  SetGray(isGray);
}

int UPanelGray::IndexOf(const Graphic* img) const {
  const auto found = std::ranges::find(images, img, &Ref<Graphic>::Get);
  return found == images.end() ? -1 : static_cast<int>(found - images.begin());
}

void UPanelGray::RemoveAt(int index) {
  // Must come first: with fewer colours than images, erasing at `index` could reach past the end
  // of `colors`.
  MatchColorsToImages();
  images.erase(images.begin() + index);
  colors.erase(colors.begin() + index);
}

// With 5 images and 3 colours it appends the colours of images 3 and 4; with 3 images and 5
// colours it cuts the last two.
void UPanelGray::MatchColorsToImages() {
  for (size_t i = colors.size(); i < images.size(); ++i)
    colors.push_back(images[i] ? images[i]->GetColor() : kWhite);
  colors.resize(images.size());
}

}  // namespace quarn
