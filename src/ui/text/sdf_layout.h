#pragma once

#include <span>

#include "src/ui/text/sdf_font.h"

namespace quarn {

/// A line of an SDF text, without the break that ends it.
struct SDFLineInfo {
  int start = 0;
  int end = 0;          ///< The last unit, so below `start` for an empty line.
  float totalSize = 0;  ///< Up to the right edge of its last glyph.
};

/// Where the units of a text go when an `SDFFont` draws it, in local units. It keeps its storage between
/// texts.
class SDFLayout {
 public:
  /// One unit of the text without its colour tags.
  struct Cell {
    const SDFCharInfo* glyph = nullptr;  ///< Null for white space, and when there is not even a "?".
    float pen = 0;                       ///< From the start of its line.
    float advance = 0;
  };

  /// Takes room but has no glyph.
  static bool IsWhiteSpace(char16_t unit);
  static bool IsBreak(char16_t unit) { return unit == '\r' || unit == '\n'; }

  void Arrange(const SDFFont& font, std::string_view text, const SDFGenerateInfo& info);

  std::u16string_view Units() const { return units; }
  std::span<const size_t> Origins() const { return origins; }  ///< Each unit's index in the text as given.
  std::span<const Cell> Cells() const { return cells; }
  std::span<const SDFLineInfo> Lines() const { return lines; }
  std::span<const RichTextInfo> ColorRuns() const { return colorRuns; }

  /// Local units to a font unit.
  float Scale() const { return scale; }
  float Height() const { return height; }

  /// The top left corner of a line, aligned in the rectangle.
  Vector2 LineOrigin(size_t line) const;

 private:
  Cell CellOf(const SDFFont& font, size_t index, int fontSize) const;
  void StartLine(int previousEnd, int start);

  std::u16string units;
  std::vector<size_t> origins;
  std::vector<RichTextInfo> colorRuns;
  std::vector<Cell> cells;
  std::vector<SDFLineInfo> lines;
  Rect rect;
  Vector2 alignment;
  float scale = 0;
  float lineStep = 0;
  float height = 0;
};

}  // namespace quarn
