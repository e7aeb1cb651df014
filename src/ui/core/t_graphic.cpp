/*
 * Exposes the texture, the alpha texture and the gray to authored data and scripts; the
 * underscored names lead to the same accessors.
 */
#include "src/ui/core/t_graphic.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TGraphic, Graphic) {
  type.Property("alphaTex", &TGraphic::AlphaTex, &TGraphic::SetAlphaTex, Authored | Scripts);
  type.Property("_alphaTex", &TGraphic::AlphaTex, &TGraphic::SetAlphaTex, Authored);
  type.Property("texture", &TGraphic::GetTexture, &TGraphic::SetTexture, Authored | Scripts);
  type.Property("_texture", &TGraphic::GetTexture, &TGraphic::SetTexture, Authored);
  type.Method("ChangeGray", &TGraphic::ChangeGray);
}

void TGraphic::SetTexture(Texture* value) {
  if (value == GetTexture()) return;
  texture = value;
  // `MainTexture` returns this field, so only the material is marked, not the vertices.
  SetMaterialDirty();
}

}  // namespace quarn
