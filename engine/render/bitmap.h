#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace quarn {

/// A picture in memory. Rows count from the bottom, like screen and texture coordinates. Any thread may use
/// one.
struct Bitmap {
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  Bitmap() = default;

  /// A side outside 1 to `kMaxSide` is an error.
  Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});
  static void CheckSize(int width, int height);

  /// Reads PNG, JPEG or SVG; anything else is an error.
  static Bitmap Decode(std::string_view bytes);
  std::string EncodePng() const;

  /// A place outside the picture is an error.
  Color32& At(int x, int y) { return pixels[IndexOf(x, y)]; }
  Color32 At(int x, int y) const { return pixels[IndexOf(x, y)]; }

 private:
  size_t IndexOf(int x, int y) const;
};

}  // namespace quarn
