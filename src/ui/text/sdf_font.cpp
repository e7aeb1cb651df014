/*
 * Registers the font's data, indexes its glyphs by UTF-16 unit, and answers whether it covers a
 * text and how large that text would be. The index is built on first request and kept, and the
 * coverage check reads it. Both queries reuse static scratch storage between calls, so they must
 * not run on several threads at once.
 */
#include "src/ui/text/sdf_font.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "src/ui/text/sdf_layout.h"

namespace quarn {

QUARN_DESCRIBE(SDFCharInfo) {
  type.Internal();
  type.Field("id", &SDFCharInfo::id, Authored);
  type.Field("uv", &SDFCharInfo::uv, Authored);
  type.Field("vert", &SDFCharInfo::vert, Authored);
  type.Field("advance", &SDFCharInfo::advance, Authored);
}

QUARN_DESCRIBE(SDFFont, Asset) {
  type.Field("texture", &SDFFont::texture, Authored | ScriptsRead);
  type.Field("lineHeight", &SDFFont::lineHeight, Authored | ScriptsRead);
  type.Field("pointSize", &SDFFont::pointSize, Authored | ScriptsRead);
  type.Field("atlasSize", &SDFFont::atlasSize, Authored);
  type.Field("baseline", &SDFFont::baseline, Authored);
  type.Field("ascender", &SDFFont::ascender, Authored);
  type.Field("descender", &SDFFont::descender, Authored);
  type.Field("centerLine", &SDFFont::centerLine, Authored);
  type.Field("underLine", &SDFFont::underLine, Authored);
  type.Field("underLineSize", &SDFFont::underLineSize, Authored);
  type.Field("sOffset", &SDFFont::sOffset, Authored);
  type.Field("charInfos", &SDFFont::charInfos, Authored);
}

const std::unordered_map<int, SDFCharInfo>& SDFFont::CharMap() const {
  if (!charMap) {
    // Filled apart from `charMap`, so a duplicate id that throws leaves no partial index behind,
    // and the next call fails in the same way.
    std::unordered_map<int, SDFCharInfo> glyphs;
    for (const SDFCharInfo& glyph : charInfos) {
      if (!glyphs.emplace(glyph.id, glyph).second)
        throw Error("{}: two glyphs have the id {}", name, glyph.id);
    }
    charMap = std::move(glyphs);
  }
  return *charMap;
}

bool SDFFont::CheckCouldSDF(std::optional<std::string_view> s) const {
  if (!s) return false;
  static std::u16string units;
  ToUtf16(*s, units);
  // An empty text passes. A character outside the basic plane is two units, and each needs a glyph
  // of its own.
  return std::ranges::all_of(units, [&](char16_t unit) {
    if (SDFLayout::IsWhiteSpace(unit)) return true;
    const auto glyph = CharMap().find(unit);
    return glyph != CharMap().end() && glyph->second.IsInAtlas();
  });
}

Vector2 SDFFont::GetPreferredSize(std::string_view s, const SDFGenerateInfo& info) const {
  constexpr float kMargin = 5;
  static SDFLayout layout;
  layout.Arrange(*this, s, info);

  float pen = 0;
  float rightEdge = 0;
  for (size_t i = 0; i < layout.Cells().size(); ++i) {
    const SDFLayout::Cell& cell = layout.Cells()[i];
    // Only cells with a glyph move the right edge, so trailing spaces add nothing. Two glyphs that
    // advance by 10, the second 8 wide at scale 1, give 10 + 8 and a margin of 5, so 23.
    if (cell.glyph) rightEdge = pen + layout.Scale() * cell.glyph->vert.width;
    // A break resets the pen but not `rightEdge`, so a text that ends in a break keeps the width
    // of the line before it.
    pen = SDFLayout::IsBreak(layout.Units()[i]) ? 0 : pen + cell.advance;
  }
  return {rightEdge + kMargin, layout.Height()};
}

}  // namespace quarn
