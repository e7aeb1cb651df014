/*
 * Makes sprites from whole textures or authored fields, and converts their texel rectangles to
 * texture coordinates. An authored sprite without a rectangle gets the whole texture in
 * `OnLoaded`.
 */
#include "engine/render/sprite.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(Sprite, Asset) {
  type.Constructor<Texture2D&>();
  type.Field("texture", &Sprite::texture, Authored | ScriptsRead);
  type.Field("alphaTexture", &Sprite::alphaTexture, Authored | ScriptsRead);
  type.Field("rect", &Sprite::rect, Authored | ScriptsRead);
  type.Field("border", &Sprite::border, Authored | ScriptsRead);
  type.Field("pivot", &Sprite::pivot, Authored | ScriptsRead);
  type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit, Authored | ScriptsRead);
}

Sprite::Sprite(Texture2D& whole) : texture(&whole), rect(Rect::Between({}, whole.Size())) {
  name = whole.name;
}

// Insets `rect` by the border before scaling: a whole 100 by 50 texture with the border (10, 5,
// 20, 5) gives x from 0.1 to 0.8 and y from 0.1 to 0.9.
Rect Sprite::InnerUv() const {
  return ToUv(
      Rect::Between(rect.Min() + Vector2{border.x, border.y}, rect.Max() - Vector2{border.z, border.w}));
}

void Sprite::OnLoaded() {
  if (!texture) throw Error("a sprite needs a \"texture\"");
  if (rect == Rect{}) rect = Rect::Between({}, texture->Size());
}

Rect Sprite::ToUv(Rect texels) const {
  if (!texture) return {0, 0, 1, 1};
  const Vector2 size = texture->Size();
  return {texels.x / size.x, texels.y / size.y, texels.width / size.x, texels.height / size.y};
}

}  // namespace quarn
