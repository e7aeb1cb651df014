#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/font.h"

namespace quarn {

class Sprite;

/// One character of a bitmap font. Lengths are pixels of the font's sprite.
struct BitmapGlyph {
  std::string character;
  Rect rect;          ///< From the sprite's lower left corner.
  float advance = 0;  ///< 0 for the width of `rect`.
  Vector2 offset;     ///< From the pen on the baseline to the lower left corner.
};

/// A data asset that cuts glyphs out of one sprite. It has one style, and shows nothing for a character that
/// it lacks.
class BitmapFont : public Font {
 public:
  Ref<Sprite> sprite;
  std::vector<BitmapGlyph> glyphs;
  float lineHeight = 0;  ///< 0 for the height of the tallest glyph.
  float descent = 0;     ///< The part of the line below the baseline.
  float size = 0;        ///< The font size at which a pixel is a unit; 0 for the line height.

  void OnLoaded() override;

  LineMetrics Metrics(int pixelSize) const override;
  float Advance(char32_t character, int pixelSize, FontStyle style) override;
  Glyph RequestGlyph(char32_t character, int pixelSize, FontStyle style) override;
  Texture* GetTexture() override;

 private:
  float ScaleFor(int pixelSize) const { return size > 0 ? pixelSize / size : 0; }

  std::unordered_map<char32_t, BitmapGlyph> byCharacter;
};

}  // namespace quarn
