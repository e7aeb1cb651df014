/*
 * Bakes a font recipe into a data asset and an atlas picture that holds a distance field for each
 * character. The characters are listed first, then rendered on several threads, then packed into
 * the smallest square that holds them, and last written as records with texture and layout
 * coordinates. A BakedGlyph carries the results from step to step, so the steps must keep this
 * order. Errors from these steps are thrown again with the recipe's file name in front.
 */
#include "apps/pack/sdf_font_baker.h"

#include <algorithm>
#include <future>
#include <set>
#include <thread>

#include "apps/pack/game_source.h"
#include "engine/assets/authored_reader.h"
#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/render/bitmap.h"
#include "engine/ui/text/font_face.h"
#include "engine/ui/text/shelf_packer.h"
#include "src/ui/text/sdf_font.h"
#include "src/ui/text/sdf_layout.h"

namespace quarn {
namespace {

constexpr int kSizeStep = 8;  ///< Makes the spread whole pixels.
constexpr int kMinPointSize = 16;
constexpr int kMaxPointSize = 256;
constexpr int kMaxAtlasSide = 4096;
constexpr int kGap = 1;

struct SDFFontRecipe : Shared {
  std::string font;  ///< Empty for the default font.
  int pointSize = 48;
  std::string characters;
};

// Filled in stages: ListGlyphs sets the id, Render the advance, corner and field, and PlaceAll the
// place.
struct BakedGlyph {
  char16_t id = 0;
  float advance = 0;
  Vector2 corner;  ///< From the pen on the baseline to the lower left.
  Bitmap field;
  ShelfPacker::Place place;
};

using FontFile = std::shared_ptr<const std::string>;

FontFile FindFontFile(const SDFFontRecipe& recipe, const std::map<std::string, AssetFile>& assets) {
  if (recipe.font.empty()) return FontFace::ReadDefaultFile();
  const auto file = assets.find(recipe.font);
  if (file == assets.end()) throw Error("there is no asset {}", recipe.font);
  return file->second.bytes;
}

std::vector<BakedGlyph> ListGlyphs(const SDFFontRecipe& recipe, const FontFace& face) {
  // The layout falls back on "?", and takes the advance of "2" for some "1"s.
  const std::u16string units =
      ToUtf16(recipe.characters + (recipe.characters.find('1') == std::string::npos ? "?" : "?2"));
  std::vector<BakedGlyph> glyphs;
  // The set drops duplicates and sorts by code unit, so the order of characters in the recipe does
  // not matter. "A1A" becomes "A1A?2" and yields 1, 2, ?, A.
  for (const char16_t unit : std::set(units.begin(), units.end())) {
    if (SDFLayout::IsWhiteSpace(unit)) continue;
    // A character beyond U+FFFF takes two UTF-16 units, but a glyph's id has room for one.
    if (IsSurrogate(unit)) throw Error("an SDF font cannot hold characters beyond U+FFFF");
    if (face.GlyphIndex(unit) == 0) throw Error("the font has no glyph for U+{:04X}", static_cast<int>(unit));
    glyphs.push_back({unit});
  }
  return glyphs;
}

void Render(BakedGlyph& glyph, FontFace& face, int pointSize) {
  const uint32_t index = face.GlyphIndex(glyph.id);
  const GlyphImage image =
      face.RenderDistanceField(index, pointSize, RoundToInt(pointSize * SDFFont::kSpread));
  glyph.advance = face.Advance(index) * static_cast<float>(pointSize);
  glyph.corner = {static_cast<float>(image.left), static_cast<float>(image.top - image.height)};
  // A glyph without a picture keeps an empty field, yet its advance and corner are already set and
  // still reach the records.
  if (image.width == 0) return;
  glyph.field = Bitmap(image.width, image.height);
  for (int row = 0; row < image.height; ++row) {
    // The image has its top row first and the field its bottom row first. With a height of 10, row
    // 0 lands at y = 9.
    for (int x = 0; x < image.width; ++x) glyph.field.At(x, image.height - 1 - row).a = image.Row(row)[x];
  }
}

/// Each glyph is rendered by itself, so the result does not depend on the number of threads.
void RenderAll(std::vector<BakedGlyph>& glyphs, const FontFile& file, int pointSize) {
  // hardware_concurrency may give 0, hence the lower bound of 1. The upper bound is never 0,
  // because ListGlyphs adds "?" to each recipe.
  const size_t threads = Clamp<size_t>(std::thread::hardware_concurrency(), 1, glyphs.size());
  std::vector<std::future<void>> workers;
  for (size_t first = 0; first < threads; ++first) {
    // `first` is captured by value because the loop goes on changing it. With 4 threads, worker 1
    // renders glyphs 1, 5, 9 and so on, so no two workers write to the same glyph, and each has a
    // face of its own.
    workers.push_back(std::async(std::launch::async, [&, first] {
      FontFace face(file);
      for (size_t i = first; i < glyphs.size(); i += threads) Render(glyphs[i], face, pointSize);
    }));
  }
  // `get` throws a worker's error again here. The futures left over then wait for their threads
  // when destroyed, so the captured references stay valid until the last worker ends.
  for (std::future<void>& worker : workers) worker.get();
}

/// Gives the side of the smallest atlas that holds them.
int PlaceAll(std::vector<BakedGlyph>& glyphs) {
  for (int side = 2 * kMinPointSize; side <= kMaxAtlasSide; side *= 2) {
    // Each side starts with an empty packer. Places left by a failed attempt do no harm, since the
    // attempt that succeeds sets them all again.
    ShelfPacker packer;
    const auto place = [&](BakedGlyph& glyph) {
      // Each cell has its gap at the low edges, and the limit keeps one more at the far edge. A
      // field 10 wide in a cell at x = 0 covers columns 1 to 10, and in an atlas of side 32 column
      // 31 stays empty.
      const auto found = packer.Add(glyph.field.width + kGap, glyph.field.height + kGap, side - kGap);
      if (found) glyph.place = {found->x + kGap, found->y + kGap};
      return found.has_value();
    };
    if (std::ranges::all_of(glyphs, place)) return side;
  }
  throw Error("{} glyphs of this size do not fit an atlas of {} pixels", glyphs.size(), kMaxAtlasSide);
}

Bitmap DrawAtlas(const std::vector<BakedGlyph>& glyphs, int side) {
  // Only alpha is written below, so the colour stays white everywhere, between the glyphs too.
  Bitmap atlas(side, side, {255, 255, 255, 0});
  for (const BakedGlyph& glyph : glyphs) {
    for (int y = 0; y < glyph.field.height; ++y) {
      for (int x = 0; x < glyph.field.width; ++x) {
        atlas.At(glyph.place.x + x, glyph.place.y + y).a = glyph.field.At(x, y).a;
      }
    }
  }
  return atlas;
}

SDFCharInfo RecordOf(const BakedGlyph& glyph, float ascent, float side) {
  const Vector2 size{static_cast<float>(glyph.field.width), static_cast<float>(glyph.field.height)};
  const Vector2 place{static_cast<float>(glyph.place.x), static_cast<float>(glyph.place.y)};
  // Texture coordinates are fractions of the side: a field 10 wide at x = 1 in an atlas of 64 runs
  // from 1/64 to 11/64. Vertical positions are measured from the ascent line, so a corner 2 below
  // the baseline with an ascent of 36 gives -38.
  return {.id = glyph.id,
          .uv = Rect::Between(place / side, (place + size) / side),
          .vert = {glyph.corner.x, glyph.corner.y - ascent, size.x, size.y},
          .advance = glyph.advance};
}

BakedSDFFont BakeRecipe(const std::string& name, const SDFFontRecipe& recipe, const FontFile& file) {
  const int pointSize = recipe.pointSize;
  if (pointSize < kMinPointSize || pointSize > kMaxPointSize || pointSize % kSizeStep != 0) {
    throw Error("pointSize must be a multiple of {} from {} to {}", kSizeStep, kMinPointSize, kMaxPointSize);
  }
  const FontFace face(file);
  std::vector<BakedGlyph> glyphs = ListGlyphs(recipe, face);
  RenderAll(glyphs, file, pointSize);
  const int side = PlaceAll(glyphs);

  // Both are rounded before they are added, which keeps the line height whole: 36.48 and 11.52
  // become 36 and 12, together 48. The descent is a distance here and is negated only for the
  // "descender" field.
  const float ascent = std::round(face.Metrics().ascent * static_cast<float>(pointSize));
  const float descent = std::round(face.Metrics().descent * static_cast<float>(pointSize));
  std::vector<SDFCharInfo> records;
  records.reserve(glyphs.size());
  for (const BakedGlyph& glyph : glyphs) records.push_back(RecordOf(glyph, ascent, static_cast<float>(side)));

  // The font finds its texture by this name, so the picture's file must be named from the same
  // string.
  const std::string atlasName = name + "#atlas";
  const Value font = Value::Map{{"type", "SDFFont"},
                                {"texture", Value::Map{{"asset", atlasName}}},
                                {"lineHeight", ascent + descent},
                                {"pointSize", pointSize},
                                {"atlasSize", side},
                                {"baseline", -ascent},
                                {"ascender", ascent},
                                {"descender", -descent},
                                {"charInfos", ToValue(records)}};
  return {MakeAssetFile(name + ".json", WriteJson(font)),
          MakeAssetFile(atlasName + ".png", DrawAtlas(glyphs, side).EncodePng())};
}

}  // namespace

QUARN_DESCRIBE(SDFFontRecipe) {
  type.Internal();
  type.Field("font", &SDFFontRecipe::font, Authored);
  type.Field("pointSize", &SDFFontRecipe::pointSize, Authored);
  type.Field("characters", &SDFFontRecipe::characters, Authored);
}

BakedSDFFont BakedSDFFont::Bake(const AssetFile& recipeFile, const std::map<std::string, AssetFile>& assets) {
  const auto recipe = std::make_shared<SDFFontRecipe>();
  AuthoredReader(recipeFile.fileName)
      .ReadFields(ParseJson(*recipeFile.bytes, recipeFile.fileName), ToValue(recipe));
  // Reading the recipe stays outside, as the reader and the parser are given the file name
  // themselves.
  try {
    return BakeRecipe(recipeFile.AssetName(), *recipe, FindFontFile(*recipe, assets));
  } catch (const Error& error) {
    throw Error("{}: {}", recipeFile.fileName, error.what());
  }
}

}  // namespace quarn
