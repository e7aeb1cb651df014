/*
 * Lets plain renderers take part in clipping. An item passes its renderer's main texture to the
 * controller, and puts the resulting variant on the renderer whenever the controller reports a
 * change.
 */
#include "src/ui/core/t_renderer_mask.h"

#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "src/core/quick_acess_utils.h"

namespace quarn {

QUARN_DESCRIBE(TRendererMaskItem, Component) {
  type.Method("SetMaterialDirty", &TRendererMaskItem::SetMaterialDirty);
}

QUARN_DESCRIBE(TRendererMaskGroup, Component) {}

void TRendererMaskItem::SetMaterialDirty() {
  if (render && ctrl.VariantMaterial()) render->SetSharedMaterial(ctrl.VariantMaterial());
}

void TRendererMaskItem::OnCreate() {
  render = Owner().GetComponent<Renderer>();
  // Read at creation, while the renderer still has its original material; `SetMaterialDirty`
  // replaces that later.
  if (render && render->SharedMaterial()) ctrl.ChangeMainTex(render->SharedMaterial()->MainTexture());
}

void TRendererMaskGroup::OnCreate() {
  for (const Renderer* renderer : Owner().GetComponentsInChildren<Renderer>(true)) {
    QuickAcessUtils::CheckComponent<TRendererMaskItem>(renderer->Owner());
  }
}

}  // namespace quarn
