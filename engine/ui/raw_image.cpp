/*
 * Draws one quad over the whole rectangle, with `uvRect` choosing the part of the texture, and
 * falls back on the graphic's own texture when none is set.
 */
#include "engine/ui/raw_image.h"

#include "engine/reflect/describe.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"

namespace quarn {

QUARN_DESCRIBE(RawImage, Graphic) {
  type.Property("texture", &RawImage::GetTexture, &RawImage::SetTexture, Authored | Scripts);
  type.Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect, Authored | Scripts);
}

Texture* RawImage::GetTexture() const { return texture; }

void RawImage::SetTexture(Texture* value) {
  if (value == GetTexture()) return;
  texture = value;
  SetAllDirty();
}

Texture* RawImage::MainTexture() const { return texture ? texture.Get() : Graphic::MainTexture(); }

void RawImage::SetNativeSize() {
  // Half the width of a 256 by 128 texture gives 128 by 128.
  if (texture) TakeSize(Scale(texture->Size(), uvRect.Size()));
}

void RawImage::OnPopulateMesh(VertexStream& stream) {
  stream.AddQuad(GetRectTransform().GetRect(), ToColor32(GetColor()), uvRect);
}

}  // namespace quarn
