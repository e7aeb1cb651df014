#pragma once

#include <unordered_map>
#include <vector>

#include "engine/ui/text/font.h"
#include "engine/ui/text/font_face.h"
#include "engine/ui/text/glyph_atlas.h"

namespace quarn {

/// The asset of a ".ttf", ".ttc" or ".otf" file. It renders a glyph when that is first shown, in any size and
/// style; bold and italic are derived from the regular outlines.
class DynamicFont : public Font {
 public:
  /// Larger glyphs are rendered at this size and stretched, so that a few of them cannot fill the atlas.
  static constexpr int kMaxRenderedSize = 256;

  /// An error when the bytes are no font.
  explicit DynamicFont(std::shared_ptr<const std::string> file);

  LineMetrics Metrics(int size) const override;
  float Advance(char32_t character, int size, FontStyle style) override;
  Glyph RequestGlyph(char32_t character, int size, FontStyle style) override;
  Texture* GetTexture() override { return &atlas.GetTexture(); }
  uint64_t TextureVersion() const override { return atlas.Version(); }
  void MakeRoom() override;

 private:
  /// What the face says of a character, whatever the size.
  struct Character {
    uint32_t glyph = 0;
    float advance = -1;  ///< In ems; negative until it has been asked for.
  };

  struct RenderedGlyph {
    Rect bounds;
    Rect texels;
  };

  void Dispose() override;

  Character Find(char32_t character);
  RenderedGlyph Rendered(uint32_t glyph, int size, FontStyle style);

  FontFace face;
  GlyphAtlas atlas;
  std::vector<Character> characters;  ///< By code, for those of one UTF-16 unit.
  std::unordered_map<uint64_t, RenderedGlyph> rendered;
};

}  // namespace quarn
