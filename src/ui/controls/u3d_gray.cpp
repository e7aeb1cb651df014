/*
 * Toggles the `_GRAY` keyword on the material that `OwnMaterial` gives, with `OnCreate` taking the
 * renderer from the same object when none was set.
 */
#include "src/ui/controls/u3d_gray.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(U3DGray, Component) {
  type.Field("mr", &U3DGray::mr, Authored | Scripts);
  type.Method("SetGray", &U3DGray::SetGray);
}

void U3DGray::SetGray(bool isGray) {
  if (Material* material = mr ? mr->OwnMaterial() : nullptr) material->SetKeyword("_GRAY", isGray);
}

void U3DGray::OnCreate() {
  if (!mr) mr = Owner().GetComponent<MeshRenderer>();
}

}  // namespace quarn
