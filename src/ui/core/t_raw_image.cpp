/*
 * Adds a self mask to the raw image: the controller receives the texture on creation, and the mesh
 * receives the coordinates that sample it.
 */
#include "src/ui/core/t_raw_image.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TRawImage, RawImage) {
  type.Field("selfMask", &TRawImage::selfMask, Authored);
  type.Property("alphaTex", &TRawImage::AlphaTex, &TRawImage::SetAlphaTex, Authored | Scripts);
  type.Property("_alphaTex", &TRawImage::AlphaTex, &TRawImage::SetAlphaTex, Authored);
  type.Method("ChangeGray", &TRawImage::ChangeGray);
}

void TRawImage::OnCreate() {
  // Set before the base class starts the controller.
  ctrl.ChangeSelfMask(selfMask);
  VariantGraphic::OnCreate();
}

void TRawImage::OnPopulateMesh(VertexStream& stream) {
  RawImage::OnPopulateMesh(stream);
  // Needs the finished mesh, whose bounds it measures.
  if (selfMask) TEffectUtils::ApplyPicMask(Owner(), stream);
}

}  // namespace quarn
