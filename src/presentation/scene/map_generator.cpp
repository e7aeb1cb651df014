/*
 * Decodes a picture, derives its mask in memory and writes that as a PNG beside the source, in one
 * routine that waits for nothing in between.
 */
#include "src/presentation/scene/map_generator.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/reflect/describe.h"
#include "engine/render/bitmap.h"

namespace quarn {

namespace {

constexpr size_t kPixelsBefore = 200;
constexpr size_t kPixelsAfter = 199;

Bitmap MaskOf(const Bitmap& source) {
  Bitmap mask = source;
  for (Color32& pixel : mask.pixels) pixel = {255, 255, 255, pixel.a};
  const size_t count = mask.pixels.size();
  for (size_t white = 0; white < count; ++white) {
    // Tests `source`, not `mask`, so pixels already painted do not affect the search.
    if (source.pixels[white] != ToColor32(kWhite)) continue;
    // The range follows the pixel array and can cross rows. A lone white pixel at 500 blackens 300
    // to 499 and 501 to 699; for one at 50, `std::min` starts the range at 0, where the unsigned
    // index would otherwise wrap.
    for (size_t i = white - std::min(white, kPixelsBefore); i <= white + kPixelsAfter && i < count; ++i) {
      // A white pixel spares only itself, so two neighbours blacken each other.
      if (i != white) mask.pixels[i] = {0, 0, 0, mask.pixels[i].a};
    }
  }
  return mask;
}

}  // namespace

QUARN_DESCRIBE(MapGenerator, Component) {
  type.Internal();
  type.Field("image", &MapGenerator::image, Authored);
  type.Field("path", &MapGenerator::path, Authored);
  type.Field("texColor", &MapGenerator::texColor, Authored);
  type.Field("texWidth", &MapGenerator::texWidth, Authored);
  type.Field("texHeight", &MapGenerator::texHeight, Authored);
  type.Method("Convert", &MapGenerator::Convert, Authored);
}

void MapGenerator::Convert() { StartRoutine(ReadPng(path)); }

Routine MapGenerator::ReadPng(std::string /*filePath*/) {
  const std::string maskPath = JoinPath(FolderOf(path), std::string(FileStem(path)) + "_mask.png");
  WriteFile(maskPath, MaskOf(Bitmap::Decode(ReadFile(path))).EncodePng());
  co_return;
}

}  // namespace quarn
