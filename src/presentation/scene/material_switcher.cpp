/*
 * Swaps the shared material of a skinned renderer, which is looked up on first use and again
 * whenever the kept reference is null.
 */
#include "src/presentation/scene/material_switcher.h"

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

SkinnedMeshRenderer* MaterialSwitcher::Render() {
  if (!render) render = Owner().GetComponentInChildren<SkinnedMeshRenderer>(true);
  return render;
}

Material* MaterialSwitcher::SwitchMat(int newIndex) {
  Material* material = At(mats, newIndex);
  if (!Render()) throw Error("\"{}\" has no SkinnedMeshRenderer to switch", Name());
  // Set only after both checks have passed, so a failed switch leaves `index` and the renderer's
  // material as they were.
  index = newIndex;
  render->SetSharedMaterial(material);
  return material;
}

}  // namespace quarn
