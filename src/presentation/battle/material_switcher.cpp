/*
 * Puts a chosen material from the list on the model's skinned renderer, which is looked up on
 * first use and then kept.
 */
#include "src/presentation/battle/material_switcher.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(MaterialSwitcher, Component) {
  type.Field("mats", &MaterialSwitcher::mats, Authored | Scripts);
  type.Field("index", &MaterialSwitcher::index, Authored | Scripts);
  type.Property("render", &MaterialSwitcher::Render);
  type.Method("SwitchMat", &MaterialSwitcher::SwitchMat);
}

Ref<SkinnedMeshRenderer> MaterialSwitcher::Render() {
  // A failed search is not remembered, so a renderer that is added later is still found by the
  // next call.
  if (!render) render = Owner().GetComponentInChildren<SkinnedMeshRenderer>(true);
  return render;
}

Material* MaterialSwitcher::SwitchMat(int newIndex) {
  index = newIndex;
  Material* material = At(mats, index);
  Render()->SetSharedMaterial(material);
  return material;
}

}  // namespace quarn
