/*
 * Renders glyphs of a font file on demand into an atlas and remembers where they lie. `Find`
 * caches glyph index and advance by character, and `Rendered` caches the image by glyph, size and
 * style.
 */
#include "engine/ui/text/dynamic_font.h"

#include "engine/assets/asset_importer.h"
#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr size_t kSingleUnitCharacters = 0x10000;

/// Filtering spreads a glyph's edge by half a texel, which a quad between two pixels would otherwise cut off.
Rect WithFilterMargin(Rect area) { return {area.x - 0.5f, area.y - 0.5f, area.width + 1, area.height + 1}; }

Rect Scaled(Rect area, float factor) {
  return {area.x * factor, area.y * factor, area.width * factor, area.height * factor};
}

AssetMaker DecodeFont(const AssetFile& file) {
  try {
    // Parsed here just to fail at import, with the file's name in the message. The maker hands the
    // bytes on to the font it creates.
    const FontFace check(file.bytes);
  } catch (const Error& error) {
    throw Error("{}: {}", file.fileName, error.what());
  }
  return [bytes = file.bytes](const AssetResolver&) { return &Create<DynamicFont>(bytes); };
}

const AssetImporter kFontImporter({".ttf", ".ttc", ".otf"}, &DecodeFont);

}  // namespace

QUARN_DESCRIBE(DynamicFont, Font) {}

DynamicFont::DynamicFont(std::shared_ptr<const std::string> file)
    : face(std::move(file)), characters(kSingleUnitCharacters) {}

void DynamicFont::Dispose() { atlas.DestroyTexture(); }

LineMetrics DynamicFont::Metrics(int size) const {
  const LineMetrics ems = face.Metrics();
  return {std::round(ems.ascent * size), std::round(ems.descent * size)};
}

float DynamicFont::Advance(char32_t character, int size, FontStyle style) {
  const float ems = Find(character).advance + (IsBold(style) ? FontFace::kBoldWeight : 0);
  return static_cast<float>(ToInt(ems * size + 0.5f));
}

Glyph DynamicFont::RequestGlyph(char32_t character, int size, FontStyle style) {
  const RenderedGlyph glyph = Rendered(Find(character).glyph, std::min(size, kMaxRenderedSize), style);
  // Larger text reuses the glyph at the greatest rendered size and stretches its quad: twice that
  // size gives 2. The texels stay the same.
  const float stretch = size > kMaxRenderedSize ? static_cast<float>(size) / kMaxRenderedSize : 1;
  return {Scaled(glyph.bounds, stretch), Scaled(glyph.texels, atlas.TexelSize())};
}

void DynamicFont::MakeRoom() {
  if (!atlas.IsFull()) return;
  // Both go together, because the cached glyphs point into the atlas. Glyphs handed out before
  // this have to be requested again.
  atlas.Clear();
  rendered.clear();
}

DynamicFont::Character DynamicFont::Find(char32_t character) {
  const bool isKept = character < kSingleUnitCharacters;
  // A negative advance marks a character not looked up yet. Those beyond the table are looked up
  // on each call.
  if (isKept && characters[character].advance >= 0) return characters[character];
  const uint32_t glyph = face.GlyphIndex(character);
  const Character found{glyph, face.Advance(glyph)};
  if (isKept) characters[character] = found;
  return found;
}

DynamicFont::RenderedGlyph DynamicFont::Rendered(uint32_t glyph, int size, FontStyle style) {
  // The style has the lowest two bits, the size those above and the glyph the upper half: size 16
  // with style 1 makes 65 in the lower half.
  const uint64_t key =
      uint64_t{glyph} << 32 | static_cast<uint32_t>(size) << 2 | static_cast<uint32_t>(style);
  if (const auto known = rendered.find(key); known != rendered.end()) return known->second;
  if (atlas.RefusesGlyphs()) return {};

  const GlyphImage image = face.Render(glyph, size, style);
  // A blank glyph is remembered as empty. One that found no room is not, so it can be tried again
  // once the atlas is cleared.
  if (image.width == 0) return rendered[key] = {};
  const std::optional<Rect> texels = atlas.Add(image);
  if (!texels) return {};
  // The bottom edge: a top of 12 and a height of 15 reach 3 below the baseline.
  const Rect bounds{static_cast<float>(image.left), static_cast<float>(image.top - image.height),
                    texels->width, texels->height};
  return rendered[key] = {WithFilterMargin(bounds), WithFilterMargin(*texels)};
}

}  // namespace quarn
