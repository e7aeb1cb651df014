#pragma once

#include <ostream>

#include "engine/render/bitmap.h"
#include "tests/support/engine_test.h"

namespace quarn {

/// An engine test that looks at what the real renderer draws. Only the frames of `Draw` are drawn.
///
///     Draw();
///     EXPECT_THAT(Pixel(450, 800), IsColor({1, 0, 0}));
class PixelTest : public EngineTest {
 protected:
  /// Runs one frame, draws it and keeps its picture.
  void Draw();

  /// Of the last `Draw`, in screen pixels from the lower left.
  Color Pixel(int x, int y) const { return ToColor(picture.At(x, y)); }

  Bitmap picture;
};

/// Matches a colour whose channels are each within `tolerance` of `expected`.
testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.02f);

void PrintTo(const Color& color, std::ostream* out);

/// The bytes of a PNG whose pixels are given row by row from the bottom, for `AddAssets`.
std::string PngOf(int width, std::initializer_list<Color> pixels);

}  // namespace quarn
