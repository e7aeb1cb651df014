/*
 * Opens a font held in memory through FreeType and turns its glyphs into coverage or distance
 * pictures. Rendering works in the face's one glyph slot: `Render` loads the outline there, alters
 * it for the style and rasterises it, and `RenderDistanceField` goes on from the bitmap that this
 * leaves. The images handed back point into that slot and own no pixels.
 */
#include "engine/ui/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace quarn {
namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// FreeType's fixed-point numbers: outlines count in 64ths of a pixel, matrices in 65,536ths.
constexpr int kOutlineOne = 64;
constexpr FT_Fixed kMatrixOne = 0x10000;
// x gains a fifth of y: a point 10 pixels above the baseline moves 2 to the right, and the
// baseline stays.
constexpr FT_Matrix kItalicSlant{kMatrixOne, kMatrixOne / 5, 0, kMatrixOne};

}  // namespace

std::shared_ptr<const std::string> FontFace::ReadDefaultFile() {
  if (!FileExists(kDefaultFontFile)) {
    throw Error("the default font {} is missing; install fonts-wqy-microhei", kDefaultFontFile);
  }
  return std::make_shared<const std::string>(ReadFile(kDefaultFontFile));
}

// Ends the library's faces as well, so `face` needs no release of its own.
void FontFace::Close::operator()(FT_Library library) const { FT_Done_FreeType(library); }

// FreeType reads from these bytes for as long as the face lives and makes no copy, so `file` is
// kept, and declared before `library` to be destroyed after it.
FontFace::FontFace(std::shared_ptr<const std::string> fontFile) : file(std::move(fontFile)) {
  FT_Library opened = nullptr;
  if (FT_Init_FreeType(&opened) != 0) throw Error("FreeType cannot start");
  library.reset(opened);

  const auto* bytes = reinterpret_cast<const FT_Byte*>(file->data());
  if (FT_New_Memory_Face(opened, bytes, static_cast<FT_Long>(file->size()), 0, &face) != 0 ||
      !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    throw Error("not a scalable font");
  }
}

LineMetrics FontFace::Metrics() const {
  const float em = face->units_per_EM;
  // Descent takes in the gap between lines, so that both add up to the line height: 800 and 1200
  // of 1000 units give 0.8 and 0.4.
  return {face->ascender / em, (face->height - face->ascender) / em};
}

uint32_t FontFace::GlyphIndex(char32_t character) const { return FT_Get_Char_Index(face, character); }

float FontFace::Advance(uint32_t glyph) const {
  FT_Fixed advance = 0;
  FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
  return static_cast<float>(advance) / face->units_per_EM;
}

GlyphImage FontFace::Render(uint32_t glyph, int size, FontStyle style) {
  if (size != currentSize && FT_Set_Pixel_Sizes(face, 0, size) != 0) return {};
  currentSize = size;

  // Without hinting a text has the same shape at every density.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_Outline& outline = face->glyph->outline;
  if (IsBold(style)) {
    // In 64ths of a pixel: at size 56 this is 56 / 28 * 64 = 128, two pixels across and half of
    // that upwards.
    const int weight = RoundToInt(size * kBoldWeight * kOutlineOne);
    FT_Outline_EmboldenXY(&outline, weight, weight / 2);
  }
  if (IsItalic(style)) FT_Outline_Transform(&outline, &kItalicSlant);
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 ? RenderedImage() : GlyphImage();
}

GlyphImage FontFace::RenderDistanceField(uint32_t glyph, int size, int spread) {
  // From the coverage and not the outline, where strokes that cross would leave seams.
  if (Render(glyph, size, FontStyle::Normal).width == 0) return {};
  // The slot holds a bitmap by now, which FreeType passes to its `bsdf` renderer, so the spread is
  // set there.
  if (FT_Property_Set(library.get(), "bsdf", "spread", &spread) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
    throw Error("FreeType cannot render a distance field with a spread of {}", spread);
  }
  return RenderedImage();
}

GlyphImage FontFace::RenderedImage() const {
  const FT_GlyphSlotRec& slot = *face->glyph;
  if (!slot.bitmap.buffer) return {};
  return {slot.bitmap_left,
          slot.bitmap_top,
          static_cast<int>(slot.bitmap.width),
          static_cast<int>(slot.bitmap.rows),
          slot.bitmap.pitch,
          slot.bitmap.buffer};
}

}  // namespace quarn
