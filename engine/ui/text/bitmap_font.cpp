/*
 * Serves glyphs from a fixed sprite. `OnLoaded` has to run first, as it fills the lookup and the
 * default measures that the other methods use. These scale sprite pixels by the wanted size over
 * the font's own.
 */
#include "engine/ui/text/bitmap_font.h"

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace quarn {
namespace {

char32_t SingleCharacter(const std::string& text) {
  const std::u16string units = ToUtf16(text);
  if (units.size() == 1) return units[0];
  // A character beyond 16 bits takes two units and still counts as one. Empty text and longer text
  // are refused.
  if (units.size() == 2 && IsHighSurrogate(units[0])) return CombineSurrogates(units[0], units[1]);
  throw Error("a glyph stands for one character, which \"{}\" is not", text);
}

}  // namespace

QUARN_DESCRIBE(BitmapGlyph) {
  type.Internal();
  type.Field("character", &BitmapGlyph::character, Authored);
  type.Field("rect", &BitmapGlyph::rect, Authored);
  type.Field("advance", &BitmapGlyph::advance, Authored);
  type.Field("offset", &BitmapGlyph::offset, Authored);
}

QUARN_DESCRIBE(BitmapFont, Font) {
  type.Field("sprite", &BitmapFont::sprite, Authored | ScriptsRead);
  type.Field("glyphs", &BitmapFont::glyphs, Authored);
  type.Field("lineHeight", &BitmapFont::lineHeight, Authored | ScriptsRead);
  type.Field("descent", &BitmapFont::descent, Authored | ScriptsRead);
  type.Field("size", &BitmapFont::size, Authored | ScriptsRead);
}

void BitmapFont::OnLoaded() {
  if (!sprite) throw Error("a bitmap font needs a sprite");
  float tallest = 0;
  // A copy, so the default advance goes into the lookup and `glyphs` stays as authored.
  for (BitmapGlyph glyph : glyphs) {
    if (glyph.advance == 0) glyph.advance = glyph.rect.width;
    tallest = std::max(tallest, glyph.rect.height);
    if (!byCharacter.emplace(SingleCharacter(glyph.character), glyph).second) {
      throw Error("\"{}\" has two glyphs", glyph.character);
    }
  }
  if (lineHeight == 0) lineHeight = tallest;
  // Has to follow the line above, whose result it may take. Glyphs 12 and 16 high give a line
  // height and a size of 16, and text at 32 is then drawn at twice the scale.
  if (size == 0) size = lineHeight;
}

LineMetrics BitmapFont::Metrics(int pixelSize) const {
  const float scale = ScaleFor(pixelSize);
  return {(lineHeight - descent) * scale, descent * scale};
}

float BitmapFont::Advance(char32_t character, int pixelSize, FontStyle) {
  const auto glyph = byCharacter.find(character);
  // A character without a glyph takes no width, in keeping with the empty glyph that
  // `RequestGlyph` returns for it.
  return glyph == byCharacter.end() ? 0 : glyph->second.advance * ScaleFor(pixelSize);
}

Glyph BitmapFont::RequestGlyph(char32_t character, int pixelSize, FontStyle) {
  const auto found = byCharacter.find(character);
  if (found == byCharacter.end() || !sprite) return {};

  const BitmapGlyph& glyph = found->second;
  const float scale = ScaleFor(pixelSize);
  const auto toUv = [&](Vector2 pixel) {
    // From sprite pixels to a fraction of the sprite, then into its part of the texture: pixel 16
    // of 64 lies a quarter of the way along.
    return sprite->OuterUv().PointAt({pixel.x / sprite->rect.width, pixel.y / sprite->rect.height});
  };
  return {Rect::Between(glyph.offset * scale, (glyph.offset + glyph.rect.Size()) * scale),
          Rect::Between(toUv(glyph.rect.Min()), toUv(glyph.rect.Max()))};
}

Texture* BitmapFont::GetTexture() { return sprite ? sprite->texture.Get() : nullptr; }

}  // namespace quarn
