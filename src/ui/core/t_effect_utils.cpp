/*
 * Shares copies of two default materials among the graphics whose inputs are equal.
 * `GetGraphicMaterial` turns the inputs into a key, makes the variant at the first request and
 * adds the user to its children. `ClearMaterial` takes one entry of the user off and destroys the
 * variant when none is left. Each variant handed out therefore needs one matching `ClearMaterial`
 * for the same object, or it stays in the map.
 */
#include "src/ui/core/t_effect_utils.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/material.h"
#include "src/core/shader_name_id_cache.h"
#include "src/ui/core/t_pixel_mask.h"

namespace quarn {
namespace {

const PropertyId kAlphaTex = ShaderNameIDCache::GetID("_AlphaTex");
const PropertyId kSelfMask = ShaderNameIDCache::GetID("_SelfMask");

Ref<Material> defaultGraphicMaterial;
Ref<Material> defaultSDFMaterial;

// After a setter has stored null, the next use makes a new material here.
Material& MadeIfMissing(Ref<Material>& material, std::string_view shader) {
  if (!material) material = &Create<Material>(Shader::Find(shader));
  return *material;
}

/// Never the same for two objects, even when one takes the other's slot.
uint64_t InstanceId(const Object* object) {
  // The cast comes before the shift so that the generation moves up within 64 bits: generation 2
  // in slot 7 gives 8589934599. Null gives 0.
  return object ? uint64_t{object->Id().generation} << 32 | object->Id().slot : 0;
}

}  // namespace

Material& TEffectUtils::DefaultGraphicMaterial() {
  return MadeIfMissing(defaultGraphicMaterial, "UI/PelkGraphic");
}

void TEffectUtils::SetDefaultGraphicMaterial(Material* material) { defaultGraphicMaterial = material; }

Material& TEffectUtils::DefaultSDFGraphicMaterial() {
  return MadeIfMissing(defaultSDFMaterial, "UI/PelkGraphic_Font");
}

void TEffectUtils::SetDefaultSDFGraphicMaterial(Material* material) { defaultSDFMaterial = material; }

std::shared_ptr<GUIMaterialData> TEffectUtils::GetGraphicMaterial(Ref<SceneObject> o, Texture* alphaTex,
                                                                  TPixelMask* mask, int gray,
                                                                  Texture* mainTex, bool isSDF,
                                                                  Texture* selfMask) {
  // Gray 0 is not -1, so a graphic that was grayed and released keeps a variant, just one without
  // `_GRAY`.
  if (!alphaTex && !mask && !mainTex && !selfMask && gray == -1 && !isSDF) return nullptr;

  // Every input that shapes the material must be part of the key, or two graphics would wrongly
  // share one. Gray 1 alone gives "0_0_0_1_False_0".
  const std::string key =
      fmt::format("{}_{}_{}_{}_{}_{}", InstanceId(alphaTex), InstanceId(mask), InstanceId(mainTex), gray,
                  isSDF ? "True" : "False", InstanceId(selfMask));
  // For a new key this inserts an empty pointer, which the block below fills through the
  // reference.
  std::shared_ptr<GUIMaterialData>& variant = managedMaterials[key];
  if (!variant) {
    // A copy, so that the keywords and textures set below leave the default material as it is.
    Material& material = (isSDF ? DefaultSDFGraphicMaterial() : DefaultGraphicMaterial()).Copy();
    if (alphaTex) {
      material.EnableKeyword("_ALPHASPLIT");
      material.SetTexture(kAlphaTex, alphaTex);
    }
    if (mask) material.EnableKeyword("_MASK");
    if (mainTex) material.SetMainTexture(mainTex);
    if (gray > 0) material.EnableKeyword("_GRAY");
    if (selfMask) {
      material.EnableKeyword("_SELF_MASK");
      material.SetTexture(kSelfMask, selfMask);
    }
    variant = std::make_shared<GUIMaterialData>(GUIMaterialData{key, &material, {}});
  }
  // Added at each call without a check for duplicates, so an object that asks twice is listed
  // twice.
  variant->children.push_back(o);
  return variant;
}

void TEffectUtils::ClearMaterial(Ref<SceneObject> o, GUIMaterialData* matData) {
  if (!matData) return;
  // Compares ids rather than pointers, so that a user that has been destroyed already can still be
  // found.
  const auto user = std::ranges::find(matData->children, o.Id(), &Ref<SceneObject>::Id);
  if (user != matData->children.end()) matData->children.erase(user);

  const auto entry = managedMaterials.find(matData->id);
  if (entry == managedMaterials.end() || !entry->second->children.empty()) return;
  // The material is read through the entry, so this has to happen before the erase.
  Destroy(entry->second->mat);
  managedMaterials.erase(entry);
}

}  // namespace quarn
