/*
 * Applies one sorting order to a whole hierarchy, either from the field on creation or through a
 * direct call to `SetOrder`.
 */
#include "src/presentation/scene/set_renderer_queue.h"

#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(SetRendererQueue, Component) {
  type.Field("sortingOrder", &SetRendererQueue::sortingOrder, Authored | Scripts);
  type.StaticMethod("SetOrder", &SetRendererQueue::SetOrder);
}

void SetRendererQueue::SetOrder(SceneObject& o, int order) {
  for (Renderer* renderer : o.GetComponentsInChildren<Renderer>(true)) renderer->sortingOrder = order;
}

void SetRendererQueue::OnCreate() {
  // The value -1 means no change only here; passed to `SetOrder`, it is applied as an order.
  if (sortingOrder != kNoChange) SetOrder(Owner(), sortingOrder);
}

}  // namespace quarn
