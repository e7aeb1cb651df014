/*
 * Lays a string out as lines and glyph quads. `Populate` runs `ReadCells`, `BreakLines`,
 * `PlaceLines` and `PlaceQuads` in that order, each building on the members that the one before
 * has filled; `Measure` stops once the lines are broken. Cells and quads are indexed by UTF-16
 * unit, tags included, so an index into the string fits them too. Lengths are in pixels, y up,
 * until the results are divided by the pixels per unit. `CaretAt` and `IndexAt` read the finished
 * layout.
 */
#include "engine/ui/text/text_generator.h"

#include <algorithm>
#include <limits>

#include "engine/base/unicode.h"
#include "engine/ui/text/font.h"

namespace quarn {
namespace {

constexpr int kSpacesPerTab = 4;
constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kIdeographicSpace = 0x3000;

/// Pixels. A rectangle sized to fit its text must hold it, whatever the rounding on the way.
constexpr float kFitTolerance = 0.05f;

// Consulted only where a hyphen or an ideograph would allow a wrap; after a space, a line may
// start with any of these.
constexpr std::u32string_view kNeverStartLine = U"!),.:;?]}’”…、。〉》」』】！），．：；？";
constexpr std::u32string_view kNeverEndLine = U"([{‘“〈《「『【（";

bool IsSpace(char32_t character) { return character == ' ' || character == '\t'; }

/// Takes room and draws nothing.
bool IsBlank(char32_t character) {
  return character <= ' ' || character == kNoBreakSpace || character == kIdeographicSpace;
}

/// Controls, joiners, direction marks and variation selectors.
bool TakesNoRoom(char32_t c) {
  // Below the no-break space, tab and line feed stay, while the other controls and 0x7F to 0x9F
  // go.
  if (c < kNoBreakSpace) return c < ' ' ? c != '\t' && c != '\n' : c > '~';
  return (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

/// Of a script that is written without spaces, or a picture. The wide space counts, as it stands in for one.
bool IsIdeograph(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         c >= 0x1F000;
}

// "中" and "a" may be parted, "a" and "b" may not, and "中" keeps a following "。" on its line.
bool MayWrapBetween(char32_t before, char32_t after) {
  if (IsSpace(before)) return true;
  if (before != '-' && !IsIdeograph(before) && !IsIdeograph(after)) return false;
  return kNeverStartLine.find(after) == kNeverStartLine.npos &&
         kNeverEndLine.find(before) == kNeverEndLine.npos;
}

/// The character that starts at a unit; 0 when none does, or it takes no room.
char32_t CharacterAt(std::u16string_view units, size_t index) {
  const char16_t unit = units[index];
  // The units come from UTF-8, so every surrogate has its partner.
  if (IsSurrogate(unit)) return IsHighSurrogate(unit) ? CombineSurrogates(unit, units[index + 1]) : 0;
  return TakesNoRoom(unit) ? 0 : unit;
}

// Blanks are worked out here: with a space of 5 pixels, a no-break space takes 5 and a tab 20,
// while the ideographic space takes a full em.
float AdvanceOf(Font& font, char32_t character, int pixelSize, FontStyle style) {
  if (!IsBlank(character)) return font.Advance(character, pixelSize, style);
  if (character == 0 || character == '\n') return 0;
  if (character == kIdeographicSpace) return static_cast<float>(pixelSize);
  return font.Advance(' ', pixelSize, style) * (character == '\t' ? kSpacesPerTab : 1);
}

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextSettings& settings) {
  ReadCells(text, settings);
  BreakLines(settings);
  PlaceLines(settings);

  // New glyphs may make the font's texture grow, which moves those that were placed before them.
  const Font& font = Font::OrDefault(settings.font);
  const uint64_t version = font.TextureVersion();
  PlaceQuads(settings);
  // The second pass requests the same glyphs again for their new texture coordinates; pens and
  // positions come out the same.
  if (font.TextureVersion() != version) PlaceQuads(settings);

  // Left until last, because `PlaceQuads` needs the lines in pixels and may run twice.
  for (TextLine& line : lines) {
    for (float* length : {&line.left, &line.width, &line.top, &line.ascent, &line.height}) {
      *length /= settings.pixelsPerUnit;
    }
  }
}

Vector2 TextGenerator::Measure(std::string_view text, const TextSettings& settings) {
  ReadCells(text, settings);
  BreakLines(settings);
  // `BreakLines` makes at least one line even of an empty string, so there is a maximum to take.
  const Vector2 size{std::ranges::max(lines, {}, &TextLine::width).width, Height()};
  // These lines were never placed, so they are dropped rather than left for `CaretAt` to read.
  lines.clear();
  quads.clear();
  return size / settings.pixelsPerUnit;
}

void TextGenerator::ReadCells(std::string_view text, const TextSettings& settings) {
  Font& font = Font::OrDefault(settings.font);
  ToUtf16(text, units);
  const TextLook base{ToColor32(settings.color), settings.fontSize, settings.fontStyle};
  if (settings.richText) {
    markup.Parse(units, base);
  } else {
    markup.Skip(units, base);
  }

  // One cell more than there are units, to hold the pen behind the last character.
  cells.resize(units.size() + 1);
  cells.back() = {};
  for (const TextRun& run : markup.Runs()) {
    const int pixelSize = settings.PixelSize(run.look.size);
    for (int i = run.start; i < run.end; ++i) {
      // A tag keeps its cells, but without advance or pixel size, so it neither moves the pen nor
      // makes its line taller.
      const char32_t character = run.isTag ? 0 : CharacterAt(units, i);
      cells[i] = {character, AdvanceOf(font, character, pixelSize, run.look.style), 0,
                  character ? pixelSize : 0};
    }
  }
}

void TextGenerator::BreakLines(const TextSettings& settings) {
  const float maxWidth = settings.horizontalOverflow == HorizontalWrapMode::Wrap
                             ? settings.extents.x * settings.pixelsPerUnit + kFitTolerance
                             : std::numeric_limits<float>::infinity();
  lines.clear();
  // Runs at least once, so that an empty string still has a line for the caret.
  do {
    AddLine(TakeLine(lines.empty() ? 0 : lines.back().end, maxWidth), settings);
  } while (lines.back().end < CharacterCount());
  // A final line feed opens an empty line: "a\n" gives the units 0 to 2 and then 2 to 2.
  if (units.ends_with('\n')) AddLine({CharacterCount(), CharacterCount()}, settings);
}

// Adds up advances until one no longer fits, then goes back to a place for a wrap. Take "aa bb"
// with letters of 10, a space of 5 and a maximum of 40: the last "b" would reach 45, so the scan
// goes back to the space, the line ends at unit 3, and its width falls from 35 to 25 and, without
// the space, to 20.
TextLine TextGenerator::TakeLine(int start, float maxWidth) const {
  int end = start;
  float width = 0;
  for (; end < CharacterCount(); ++end) {
    const Cell& cell = cells[end];
    // The line feed belongs to the line that it ends. Spaces before it still count in the width,
    // unlike those before a wrap.
    if (cell.character == '\n') return {start, end + 1, 0, width};
    // Spaces hang over the edge, and a line takes its first character however wide that is.
    if (width + cell.advance > maxWidth && width > 0 && cell.advance > 0 && !IsSpace(cell.character)) break;
    width += cell.advance;
  }
  if (end == CharacterCount()) return {start, end, 0, width};

  // Back to the last place that allows a wrap. Without one, the word is split where it overflows.
  for (int after = end, before = end - 1; before >= start; --before) {
    // Passing over empty cells compares the characters on either side of a tag, and leaves the tag
    // on the upper line. It also keeps a wrap from falling inside a surrogate pair.
    if (cells[before].character == 0) continue;
    if (MayWrapBetween(cells[before].character, cells[after].character) && !IsSpace(cells[after].character)) {
      for (; end > after; --end) width -= cells[end - 1].advance;
      break;
    }
    after = before;
  }
  // Trailing spaces leave the width but not the line, so centred and right-aligned text goes by
  // what is seen.
  for (int last = end - 1; last >= start && (cells[last].character == 0 || IsSpace(cells[last].character));
       --last) {
    width -= cells[last].advance;
  }
  return {start, end, 0, width};
}

void TextGenerator::AddLine(TextLine line, const TextSettings& settings) {
  int largest = 0;
  for (int i = line.start; i < line.end; ++i) largest = std::max(largest, cells[i].pixelSize);
  const LineMetrics metrics =
      Font::OrDefault(settings.font).Metrics(largest > 0 ? largest : settings.PixelSize(settings.fontSize));
  line.ascent = metrics.ascent;
  line.height = metrics.ascent + metrics.descent;
  if (!lines.empty()) line.top = lines.back().top - std::round(lines.back().height * settings.lineSpacing);
  lines.push_back(line);
}

// From the first top to the last bottom: tops of 0 and -30 with a last height of 20 make 50.
float TextGenerator::Height() const {
  return lines.empty() ? 0 : lines.front().top - lines.back().top + lines.back().height;
}

void TextGenerator::PlaceLines(const TextSettings& settings) {
  const Vector2 extents = settings.extents * settings.pixelsPerUnit;
  // Done before aligning, while tops still count from the first line and so that `Height` covers
  // only what remains. The first line that sticks out takes all later ones with it.
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    const auto isCutOff = [&](const TextLine& line) {
      return line.height - line.top > extents.y + kFitTolerance;
    };
    lines.erase(std::ranges::find_if(lines, isCutOff), lines.end());
  }

  const Vector2 alignment = PivotOf(settings.alignment);
  // Relative to the pivot: in 200 by 100 pixels with a central pivot, an alignment of (0, 1) gives
  // (-100, 50), the upper left corner. With (0.5, 0.5) the anchor is the centre, and a block 50
  // high starts 25 above it.
  const Vector2 anchor = Scale(extents, alignment - settings.pivot);
  const float top = std::round(anchor.y + Height() * (1 - alignment.y));
  for (TextLine& line : lines) {
    line.left = std::round(anchor.x - line.width * alignment.x);
    line.top += top;
  }
}

void TextGenerator::PlaceQuads(const TextSettings& settings) {
  Font& font = Font::OrDefault(settings.font);
  const float unitsPerPixel = 1 / settings.pixelsPerUnit;
  // Runs and characters are both in order, so one pointer moving forward finds each character's
  // look.
  const TextRun* run = markup.Runs().data();
  quads.resize(VisibleCount() + 1);

  Vector2 pen;
  for (const TextLine& line : lines) {
    pen = {line.left, line.top - line.ascent};
    for (int i = line.start; i < line.end; ++i) {
      while (i >= run->end) ++run;
      Cell& cell = cells[i];
      // Blanks and tags request no glyph but still get a quad of no size, which keeps the indices
      // in step.
      const Glyph glyph = IsBlank(cell.character)
                              ? Glyph()
                              : font.RequestGlyph(cell.character, cell.pixelSize, run->look.style);
      const Vector2 corner = (pen + glyph.bounds.Min()) * unitsPerPixel;
      const Vector2 size = glyph.bounds.Size() * unitsPerPixel;
      quads[i] = {{corner.x, corner.y, size.x, size.y}, glyph.uv, run->look.color};
      cell.pen = pen.x * unitsPerPixel;
      pen.x += cell.advance;
    }
  }
  pen *= unitsPerPixel;
  // Where lines were cut off, this is the cell of the first hidden unit, and now holds the end of
  // the visible text.
  cells[VisibleCount()].pen = pen.x;
  quads.back() = {{pen.x, pen.y, 0, 0}, {}, run->look.color};
}

Rect TextGenerator::CaretAt(int index) const {
  if (lines.empty()) return {};
  index = Clamp(index, 0, VisibleCount());
  // The line before the first that starts beyond the index: with starts of 0, 3 and 7, index 3
  // belongs to the second line.
  const TextLine& line = *std::prev(std::ranges::upper_bound(lines, index, {}, &TextLine::start));
  return {cells[index].pen, line.top - line.height, 0, line.height};
}

int TextGenerator::IndexAt(Vector2 point) const {
  if (lines.empty()) return 0;
  const auto reachesPoint = [&](const TextLine& line) { return line.top - line.height <= point.y; };
  // The first line whose bottom is not above the point. The search leaves out the last line, which
  // therefore serves any point further down.
  const TextLine& line = *std::find_if(lines.begin(), lines.end() - 1, reachesPoint);

  // The end of any line but the last is the start of the next.
  const int last = &line == &lines.back() ? line.end : line.end - 1;
  int nearest = line.start;
  for (int i = line.start + 1; i <= last; ++i) {
    // The caret must not stand between the halves of a pair. The index may equal the character
    // count, where there is no unit to look at.
    if (i < CharacterCount() && IsLowSurrogate(units[i])) continue;
    // On a tie the earlier index stays: with pens at 0, 10 and 20, both 14 and 15 give index 1.
    if (std::abs(cells[i].pen - point.x) < std::abs(cells[nearest].pen - point.x)) nearest = i;
  }
  return nearest;
}

}  // namespace quarn
