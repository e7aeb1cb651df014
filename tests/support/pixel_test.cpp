/*
 * Draws frames on request and compares colours with a tolerance, with readable failures and small
 * PNGs as input.
 */
#include "tests/support/pixel_test.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/render/scene_drawer.h"

namespace quarn {
namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "is about " + ToString(expected)) {
  const Color off = arg - expected;
  // The worst channel decides, alpha included.
  return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) <= tolerance;
}

}  // namespace

void PixelTest::Draw() {
  // The request must precede the frame that is to be drawn.
  SceneDrawer::RequestFrame();
  Frames();
  picture = SceneDrawer::ReadPicture();
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) { return IsNearColor(expected, tolerance); }

void PrintTo(const Color& color, std::ostream* out) { *out << ToString(color); }

std::string PngOf(int width, std::initializer_list<Color> pixels) {
  // The height follows from the count: six pixels at width 2 make 3 rows, and a seventh would be
  // dropped.
  Bitmap bitmap(width, static_cast<int>(pixels.size()) / width);
  std::transform(pixels.begin(), pixels.begin() + bitmap.pixels.size(), bitmap.pixels.begin(), &ToColor32);
  return bitmap.EncodePng();
}

}  // namespace quarn
