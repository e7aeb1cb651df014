#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/rect.h"
#include "engine/ui/text/text_markup.h"
#include "engine/ui/text/text_settings.h"

namespace quarn {

/// What one UTF-16 unit draws. One that shows nothing has an area of no size, at the pen on the baseline.
struct TextQuad {
  Rect area;
  Rect uv;
  Color32 color;
};

/// The units from `start` up to `end`, with the break or the spaces that end the line.
struct TextLine {
  int start = 0;
  int end = 0;
  float left = 0;
  float width = 0;  ///< Without the spaces that hang over at a wrap.
  float top = 0;
  float ascent = 0;  ///< From the top down to the baseline.
  float height = 0;
};

/// Lays a string out in lines and quads. Indices count UTF-16 units, markup included, and all results are in
/// local units. It keeps its storage, so once it is warm it allocates nothing.
///
/// Lines wrap after spaces and hyphens and between Chinese or Japanese characters; a word that is too long
/// for any line is split.
class TextGenerator {
 public:
  /// Replaces the results below.
  void Populate(std::string_view text, const TextSettings& settings);

  /// The width of the longest line and the height of all lines, none cut off. It renders no glyph, and leaves
  /// no results.
  Vector2 Measure(std::string_view text, const TextSettings& settings);

  /// One for each visible unit, then an empty one that closes the text.
  std::span<const TextQuad> Quads() const { return quads; }

  /// Those that were not cut off.
  std::span<const TextLine> Lines() const { return lines; }

  int CharacterCount() const { return static_cast<int>(units.size()); }

  /// Less than `CharacterCount` exactly when text was cut off below.
  int VisibleCount() const { return lines.empty() ? 0 : lines.back().end; }

  /// The caret in front of a unit: as tall as its line and of no width. An index outside the visible text
  /// counts as its nearest end.
  Rect CaretAt(int index) const;

  /// The caret position nearest to a point; never one inside a surrogate pair.
  int IndexAt(Vector2 point) const;

 private:
  /// A UTF-16 unit as the layout sees it.
  struct Cell {
    char32_t character;  ///< 0 for markup, the second half of a surrogate pair and whatever takes no room.
    float advance;       ///< Pixels.
    float pen;           ///< Local units.
    int pixelSize;
  };

  /// These work in pixels, in this order.
  void ReadCells(std::string_view text, const TextSettings& settings);
  void BreakLines(const TextSettings& settings);
  void PlaceLines(const TextSettings& settings);
  void PlaceQuads(const TextSettings& settings);

  TextLine TakeLine(int start, float maxWidth) const;
  void AddLine(TextLine line, const TextSettings& settings);
  float Height() const;

  std::u16string units;
  TextMarkup markup;
  std::vector<Cell> cells;  ///< One for each unit, and one for the end.
  std::vector<TextLine> lines;
  std::vector<TextQuad> quads;
};

}  // namespace quarn
