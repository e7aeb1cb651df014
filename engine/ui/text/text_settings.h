#pragma once

#include "engine/base/color.h"
#include "engine/base/vector.h"

namespace quarn {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

constexpr bool IsBold(FontStyle style) {
  return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}
constexpr bool IsItalic(FontStyle style) { return style >= FontStyle::Italic; }

/// Where content sits inside a rectangle, row by row.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The anchor as fractions of the width and the height, from the lower left corner.
constexpr Vector2 PivotOf(TextAnchor anchor) {
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  return {0.5f * column, 1 - 0.5f * row};
}

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// All that decides how a string is laid out. Lengths are local units.
struct TextSettings {
  Font* font = nullptr;  ///< Null for the default font.
  Color color = kWhite;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;  ///< A factor on the font's own distance between lines.
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 extents;          ///< The size of the area to fill.
  Vector2 pivot;            ///< The fraction of that area at which the origin lies.
  float pixelsPerUnit = 1;  ///< Glyphs are rendered for this density, and lie on its whole pixels.

  /// The size, in pixels to the em, at which a font size is drawn.
  int PixelSize(int size) const;
};

}  // namespace quarn
