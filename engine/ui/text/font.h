#pragma once

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/base/rect.h"
#include "engine/ui/text/text_settings.h"

namespace quarn {

class Texture;

/// The picture of one character.
struct Glyph {
  Rect bounds;  ///< Pixels from the pen on the baseline, y up. Of no size when there is nothing to draw.
  Rect uv;
};

/// The room that a line takes above and below its baseline, in pixels.
struct LineMetrics {
  float ascent = 0;
  float descent = 0;
};

/// A source of glyphs: a font file (`DynamicFont`) or a picture (`BitmapFont`). Sizes are pixels to the em.
class Font : public Asset {
 public:
  /// For texts without a font: a system font with Latin and Chinese. An error when the system has none.
  static Font& Default();

  /// `font`, or the default for null.
  static Font& OrDefault(Font* font) { return font ? *font : Default(); }

  virtual LineMetrics Metrics(int size) const = 0;

  /// How far the character moves the pen.
  virtual float Advance(char32_t character, int size, FontStyle style) = 0;

  /// Puts the glyph in the texture, if it is not there yet.
  virtual Glyph RequestGlyph(char32_t character, int size, FontStyle style) = 0;

  /// Null when there is none.
  virtual Texture* GetTexture() = 0;

  /// Changes whenever glyphs given out earlier no longer hold. No two fonts share one, except for 0, which
  /// never changes.
  virtual uint64_t TextureVersion() const { return 0; }

  /// Empties the texture if glyphs have been refused for lack of room, so that those still in use can be
  /// requested again.
  virtual void MakeRoom() {}
};

}  // namespace quarn
