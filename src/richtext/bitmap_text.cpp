/*
 * Keeps a text's font and texture in step with one bitmap font component: the font is handed to
 * the base class, while the texture is looked up from the sprite on each request.
 */
#include "src/richtext/bitmap_text.h"

#include "engine/reflect/describe.h"
#include "engine/render/texture.h"

namespace quarn {

QUARN_DESCRIBE(BitmapTextFont, Component) {
  type.Field("fontAtlas", &BitmapTextFont::fontAtlas, Authored | Scripts);
  type.Field("font", &BitmapTextFont::font, Authored | Scripts);
}

QUARN_DESCRIBE(BitmapText, Text) {
  type.Field("m_bitmapFont", &BitmapText::m_bitmapFont, Authored | ScriptsRead);
  type.Method("SetBitmapFont", &BitmapText::SetBitmapFont);
}

void BitmapText::SetBitmapFont(BitmapTextFont* bfont) {
  if (m_bitmapFont == bfont) return;
  m_bitmapFont = bfont;
  // Null clears the font too; `MainTexture` then falls back to the base graphic's texture.
  SetFont(bfont ? bfont->font.Get() : nullptr);
  SetAllDirty();
}

Texture* BitmapText::MainTexture() const {
  const Sprite* atlas = m_bitmapFont ? m_bitmapFont->fontAtlas.Get() : nullptr;
  // Not the font's own texture, as `Text` would have it.
  return atlas && atlas->texture ? atlas->texture.Get()
                                 : Graphic::MainTexture();  // NOLINT(bugprone-parent-virtual-call)
}

void BitmapText::OnCreate() {
  // The reference can come from authored data, without a call of `SetBitmapFont`, so the font is
  // passed on here.
  if (m_bitmapFont) SetFont(m_bitmapFont->font);
}

}  // namespace quarn
