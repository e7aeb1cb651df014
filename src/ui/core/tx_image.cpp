/*
 * Extends the engine's image with an alpha texture that follows the sprite, a self mask and
 * mirroring. The material side goes through the controller, while the mask coordinates and the
 * flips are applied to the finished mesh.
 */
#include "src/ui/core/tx_image.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace quarn {

QUARN_DESCRIBE(TXImage, Image) {
  type.Property("alphaTex", &TXImage::AlphaTex, &TXImage::SetAlphaTex, Authored | Scripts);
  type.Property("_alphaTex", &TXImage::AlphaTex, &TXImage::SetAlphaTex, Authored);
  type.Field("selfMask", &TXImage::selfMask, Authored);
  type.Property("flipLR", &TXImage::FlipLR, &TXImage::SetFlipLR, Authored | Scripts);
  type.Property("flipBT", &TXImage::FlipBT, &TXImage::SetFlipBT, Authored | Scripts);
  type.Method("ChangeGray", &TXImage::ChangeGray);
  type.Method("SetSprite", &TXImage::SetSprite);
}

void TXImage::SetSprite(Sprite* value) {
  Image::SetSprite(value);
  SetAlphaTex(value ? value->alphaTexture.Get() : nullptr);
}

void TXImage::OnCreate() {
  ctrl.ChangeSelfMask(selfMask);
  // The sprite's alpha texture replaces an authored one, and must be in place before the base
  // class passes it to the controller.
  if (const Sprite* own = GetSprite()) alphaTex = own->alphaTexture;
  VariantGraphic::OnCreate();
}

void TXImage::OnPopulateMesh(VertexStream& stream) {
  Image::OnPopulateMesh(stream);
  // Comes before the flips, so that the copies carry the same coordinates and the mask is mirrored
  // too. Both flips together turn 6 vertices into 24.
  if (selfMask) TEffectUtils::ApplyPicMask(Owner(), stream);
  if (flipLR) TEffectUtils::AddFlipLR(GetRectTransform(), stream);
  if (flipBT) TEffectUtils::AddFlipBT(GetRectTransform(), stream);
}

}  // namespace quarn
