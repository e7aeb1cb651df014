/*
 * Writes the object's reversed forward axis to the material's `key` vector each frame, with w at
 * 0; without a material it does nothing.
 */
#include "src/presentation/scene/light_editor.h"

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace quarn {

QUARN_DESCRIBE(LightEditor, Component) {
  type.Internal();
  type.Field("mat", &LightEditor::mat, Authored);
  type.Field("key", &LightEditor::key, Authored);
}

void LightEditor::Update() {
  if (!mat) return;
  const Vector3 back = -GetTransform().Forward();
  mat->SetVector(key, {back.x, back.y, back.z, 0});
}

}  // namespace quarn
