/*
 * Draws the transparency mask of a cloud layer from the pieces that are still at full alpha.
 * Changes go through `SetAlpha`, which notes them in `isChanged`, and `RenderMask` redraws the
 * whole mask when that flag is set. `OnCreate` makes the mask and the materials that drawing
 * needs, and `OnDestroy` frees them.
 */
#include "src/presentation/map/map_cloud.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/render/drawing.h"

namespace quarn {

QUARN_DESCRIBE(MapCloudDataItem) {
  type.Constructor<>();
  type.Field("name", &MapCloudDataItem::name, Authored | Scripts);
  type.Field("uv0", &MapCloudDataItem::uv0, Authored | Scripts);
  type.Field("vert", &MapCloudDataItem::vert, Authored | Scripts);
}

QUARN_DESCRIBE(MapCloud, RawImage) {
  type.Field("items", &MapCloud::items, Authored | Scripts);
  type.Field("r_width", &MapCloud::r_width, Authored);
  type.Field("r_height", &MapCloud::r_height, Authored);
  type.Field("_renderTex", &MapCloud::_renderTex, Scripts);
  type.Property("alphas", &MapCloud::Alphas);
  type.Method("SetAlpha", &MapCloud::SetAlpha);
  type.Method("RenderMask", &MapCloud::RenderMask);
  type.Method("Collect", &MapCloud::Collect);
  type.Method("FindIdx", &MapCloud::FindIdx);
}

QUARN_DESCRIBE(MapCloudForEditor, Image) {}

// Follows the length of `items` at each call: new items start at 1 and surplus values are dropped.
// A value written through the result does not set `isChanged`, as `SetAlpha` does.
std::vector<float>& MapCloud::Alphas() {
  alphas.resize(items.size(), 1);
  return alphas;
}

void MapCloud::SetAlpha(int index, float alpha, bool autoRender) {
  if (std::exchange(At(Alphas(), index), alpha) == alpha) return;
  isChanged = true;
  // Without `autoRender` several pieces can be changed first and drawn by a single `RenderMask`.
  if (autoRender) RenderMask();
}

void MapCloud::RenderMask() {
  // Before its creation a layer has no mask; it is drawn then.
  if (!_renderTex || !pieceMaterial || !std::exchange(isChanged, false)) return;
  pieces.Clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (Alphas()[i] >= 1) pieces.AddQuad(items[i].vert, items[i].uv0);
  }
  pieceMaterial->SetMainTexture(GetTexture());
  Drawing::Clear(*_renderTex, kWhite);
  Drawing::DrawFlat(*_renderTex, pieces, *pieceMaterial);
  if (Material* material = AssignedMaterial()) material->SetTexture("_AlphaTex", _renderTex);
}

int MapCloud::FindIdx(std::string_view n) const {
  const auto found = std::ranges::find(items, n, &MapCloudDataItem::name);
  // A result of 0 may therefore also mean that the first item matched.
  return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

void MapCloud::OnCreate() {
  // Kept twice because scripts can replace `_renderTex`; `OnDestroy` frees the one made here.
  _renderTex = ownMask = &Create<RenderTexture>(r_width, r_height);
  pieceMaterial = &Create<Material>(Shader::Find("Unlit/Transparent"));
  // The copy comes before the drawing, so that the mask never gets onto a material that others use.
  ownMaterial = &GetMaterial()->Copy();
  ownMaterial->EnableKeyword("_ALPHASPLIT");
  SetMaterial(ownMaterial);
  RenderMask();
}

void MapCloud::OnDestroy() {
  DestroyImmediate(ownMask);
  DestroyImmediate(ownMaterial);
  DestroyImmediate(pieceMaterial);
}

}  // namespace quarn
