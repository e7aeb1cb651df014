/*
 * Carries baked light along with the object: `Collect` records the texture and scale offset of
 * each lightmapped renderer, and `OnFirstFrame` writes them into the property blocks of those
 * whose lightmap index is negative by then. `SetDarkMode` changes only the tint in these same
 * blocks.
 */
#include "src/presentation/scene/light_map_collect.h"

#include "engine/reflect/describe.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_object.h"

namespace quarn {

namespace {

const PropertyId kMainColor("_MainColor");

// An entry whose renderer is null does not count as lost, so both loops pass over it.
bool HasLostLightmap(const LightMapCollectData& entry) {
  return entry.render && entry.render->lightmapIndex < 0;
}

}  // namespace

QUARN_DESCRIBE(LightMapCollectData) {
  type.Internal();
  type.Field("render", &LightMapCollectData::render, Authored);
  type.Field("st", &LightMapCollectData::st, Authored);
  type.Field("tex", &LightMapCollectData::tex, Authored);
}

QUARN_DESCRIBE(LightMapCollect, Component) {
  type.Field("data", &LightMapCollect::data, Authored);
  type.Field("NormalColor", &LightMapCollect::NormalColor, Authored);
  type.Field("DarkColor", &LightMapCollect::DarkColor, Authored);
  type.Method("Collect", &LightMapCollect::Collect, Authored);
  type.Method("SetDarkMode", &LightMapCollect::SetDarkMode);
}

void LightMapCollect::Collect() {
  data.clear();
  for (Renderer* renderer : Owner().GetComponentsInChildren<Renderer>(true)) {
    if (renderer->lightmapIndex < 0) continue;
    data.push_back(
        {renderer, renderer->lightmapScaleOffset, RenderSettings::Lightmap(renderer->lightmapIndex)});
  }
}

void LightMapCollect::SetDarkMode(bool dark) const {
  for (const LightMapCollectData& entry : data) {
    if (HasLostLightmap(entry))
      entry.render->propertyBlock.SetColor(kMainColor, dark ? DarkColor : NormalColor);
  }
}

void LightMapCollect::OnFirstFrame() {
  for (const LightMapCollectData& entry : data) {
    if (!HasLostLightmap(entry)) continue;
    // Starts from an empty block, so whatever it held goes, including a tint from an earlier
    // `SetDarkMode`.
    PropertyBlock& block = entry.render->propertyBlock = {};
    block.SetTexture(property::kLightmap, entry.tex);
    block.SetVector(property::kLightmapScaleOffset, entry.st);
    block.SetColor(kMainColor, NormalColor);
    for (const Ref<Material> material : entry.render->sharedMaterials) {
      // The keyword goes on the shared material, not in the block, so it reaches every renderer
      // that uses that material.
      if (material) material->EnableKeyword("LIGHTMAP_ON");
    }
  }
}

}  // namespace quarn
