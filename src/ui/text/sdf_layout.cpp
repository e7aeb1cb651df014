/*
 * Turns a text into one cell per UTF-16 unit, grouped into lines, for the mesh code to place quads
 * by. Arrange strips the colour tags first, so cells, lines and colour runs all index the stripped
 * units, and Origins leads back to the text as given. It then walks the units once, taking each
 * cell from CellOf and closing lines through StartLine. LineOrigin reads what that walk leaves
 * behind, so it holds for the latest Arrange alone.
 */
#include "src/ui/text/sdf_layout.h"

#include "engine/base/unicode.h"

namespace quarn {
namespace {

constexpr char16_t kIdeographicSpace = 0x3000;

bool IsDigit(char16_t unit) { return unit >= '0' && unit <= '9'; }

// In local units, unlike a glyph's advance, so the result is not scaled again. At size 25 a space
// takes 12, as the halving is integral, and a tab 50. Breaks take 0.
float WhiteSpaceWidth(char16_t unit, int fontSize) {
  const int halfSize = fontSize / 2;
  if (unit == ' ') return static_cast<float>(halfSize);
  if (unit == '\t') return 2.0f * static_cast<float>(fontSize);
  return unit == kIdeographicSpace ? static_cast<float>(fontSize) : 0;
}

const SDFCharInfo* FindGlyph(const SDFFont& font, char16_t unit) {
  const auto& glyphs = font.CharMap();
  const auto found = glyphs.find(unit);
  return found == glyphs.end() ? nullptr : &found->second;
}

}  // namespace

bool SDFLayout::IsWhiteSpace(char16_t unit) {
  return unit == ' ' || unit == '\t' || unit == kIdeographicSpace || IsBreak(unit);
}

void SDFLayout::Arrange(const SDFFont& font, std::string_view text, const SDFGenerateInfo& info) {
  ToUtf16(text, units);
  colorRuns.clear();
  origins.clear();
  SDFFont::ParseRich(units, colorRuns, &origins);

  rect = info.rect;
  alignment = PivotOf(info.anchor);
  scale = static_cast<float>(info.fontSize) / static_cast<float>(font.pointSize);
  lineStep = scale * font.lineHeight * info.lineSpace;

  const int count = static_cast<int>(units.size());
  cells.resize(count);
  // An empty text keeps this one line, as {0, -1}.
  lines.assign(1, {0, count - 1});
  float pen = 0;
  for (int i = 0; i < count; ++i) {
    Cell cell = CellOf(font, i, info.fontSize);
    if (cell.glyph) {
      const float rightEdge = (cell.glyph->vert.Max().x + font.sOffset.x) * scale;
      // Only a glyph can wrap. White space past the edge stays on its line, and does not count in
      // totalSize.
      if (info.hWrap && pen + rightEdge > rect.width) {
        StartLine(i - 1, i);
        pen = 0;
      }
      lines.back().totalSize = pen + rightEdge;
    }
    cell.pen = pen;
    cells[i] = cell;
    pen += cell.advance;
    if (IsBreak(units[i])) {
      // The break belongs to neither line: "ab\ncd" gives units 0 to 1 and 3 to 4. "\r\n" counts
      // as two breaks, with an empty line between.
      StartLine(i - 1, i + 1);
      pen = 0;
    }
  }
  height = lineStep * static_cast<float>(lines.size()) - font.sOffset.y;
}

SDFLayout::Cell SDFLayout::CellOf(const SDFFont& font, size_t index, int fontSize) const {
  const char16_t unit = units[index];
  if (IsWhiteSpace(unit)) return {.advance = WhiteSpaceWidth(unit, fontSize)};

  const SDFCharInfo* glyph = FindGlyph(font, unit);
  if (!glyph) glyph = FindGlyph(font, '?');
  if (!glyph) return {};

  // A narrow "1" suits a number, but would crowd whatever follows the number.
  const bool endsNumber = glyph->id == '1' && index + 1 < units.size() && !IsDigit(units[index + 1]);
  const SDFCharInfo* wider = endsNumber ? FindGlyph(font, '2') : nullptr;
  return {.glyph = glyph, .advance = scale * (wider ? wider : glyph)->advance};
}

// The open line holds the text's last unit as its end, which passes to the new line here.
void SDFLayout::StartLine(int previousEnd, int start) {
  const int lastUnit = std::exchange(lines.back().end, previousEnd);
  lines.push_back({start, lastUnit});
}

Vector2 SDFLayout::LineOrigin(size_t line) const {
  return {rect.x + (rect.width - lines[line].totalSize) * alignment.x,
          rect.Max().y - (rect.height - height) * (1 - alignment.y) - lineStep * static_cast<float>(line)};
}

}  // namespace quarn
