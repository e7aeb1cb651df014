#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/ui/text/font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace quarn {

/// A rendered glyph, one byte to a pixel and the top row first. The pixels last until the face's next call.
struct GlyphImage {
  int left = 0;  ///< From the pen to the left edge.
  int top = 0;   ///< From the baseline up to the top edge.
  int width = 0;
  int height = 0;
  int pitch = 0;
  const uint8_t* pixels = nullptr;

  std::span<const uint8_t> Row(int row) const { return {pixels + row * pitch, static_cast<size_t>(width)}; }
};

/// The outlines of a font file, through FreeType. Any thread may have a face of its own.
class FontFace {
 public:
  /// What a bold glyph is wider by, in ems.
  static constexpr float kBoldWeight = 1.0f / 28;

  /// The file of the default font. An error when the system has none.
  static std::shared_ptr<const std::string> ReadDefaultFile();

  /// Takes the first face of a collection. An error when the bytes are no scalable font.
  explicit FontFace(std::shared_ptr<const std::string> file);

  /// In ems.
  LineMetrics Metrics() const;

  /// 0, the font's own sign for a missing glyph, when it lacks the character.
  uint32_t GlyphIndex(char32_t character) const;

  /// In ems.
  float Advance(uint32_t glyph) const;

  /// Coverage; empty for a glyph that cannot be rendered.
  GlyphImage Render(uint32_t glyph, int size, FontStyle style);

  /// The distance to the outline: 128 on it, and 0 at `spread` pixels outside. Too slow for a frame.
  GlyphImage RenderDistanceField(uint32_t glyph, int size, int spread);

 private:
  struct Close {
    void operator()(FT_LibraryRec_* library) const;
  };

  GlyphImage RenderedImage() const;

  std::shared_ptr<const std::string> file;
  std::unique_ptr<FT_LibraryRec_, Close> library;
  FT_FaceRec_* face = nullptr;  ///< The library's.
  int currentSize = 0;
};

}  // namespace quarn
