#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/unicode.h"
#include "src/core/object_pool.h"
#include "src/ui/text/sdf_font.h"
#include "src/ui/text/sdf_layout.h"

// The mesh of the SDF path. The shader reads normal.x as "this is the outline", normal.y as a tenth of the
// outline's width, normal.z as a hundredth of the font size, and the tangent as the outline's colour (its
// alpha scaled by the vertex colour's).

namespace quarn {
namespace {

constexpr size_t kVerticesPerQuad = 6;
constexpr float kItalicShift = 8;  ///< Of the top corners, in font units.
constexpr float kOutlineSizeDivisor = 10;
constexpr float kFontSizeDivisor = 100;

std::span<UIVertex> QuadOf(std::vector<UIVertex>& vertices, size_t unit) {
  return std::span(vertices).subspan(unit * kVerticesPerQuad, kVerticesPerQuad);
}

void LogIfMissing(const SDFCharInfo& glyph, char16_t unit) {
  if (!glyph.IsInAtlas()) LogError("{0} not exist!!!{0} {1}", glyph.id, ToUtf8({&unit, 1}));
}

/// Fills the quads of one text.
class QuadWriter {
 public:
  QuadWriter(const SDFFont& font, const SDFGenerateInfo& info, float scale)
      : font(font), info(info), scale(scale) {}

  void Write(std::span<UIVertex> quad, const SDFCharInfo& glyph, Vector2 pen) const {
    const Vector2 min = glyph.vert.Min() + ToVector2(font.sOffset);
    const Vector2 max = glyph.vert.Max() + ToVector2(font.sOffset);
    const Color32 topColor = ColorAt(max.y);
    const Color32 bottomColor = ColorAt(min.y);
    const float slant = info.itatic ? kItalicShift : 0;

    auto next = quad.begin();
    const auto addCorner = [&](bool isRight, bool isTop) {
      const Vector2 corner{(isRight ? max.x : min.x) + (isTop ? slant : 0), isTop ? max.y : min.y};
      next->position = ToVector3(corner * scale + pen, font.sOffset.z * scale);
      next->uv0 = {isRight ? glyph.uv.Max().x : glyph.uv.x, isTop ? glyph.uv.Max().y : glyph.uv.y};
      next->color = isTop ? topColor : bottomColor;
      ++next;
    };
    addCorner(false, false);
    addCorner(true, false);
    addCorner(true, true);
    addCorner(true, true);
    addCorner(false, true);
    addCorner(false, false);
  }

 private:
  Color32 ColorAt(float y) const {
    return isPlain ? plainColor : ToColor32(Lerp(info.top, info.bottom, -y / font.lineHeight));
  }

  const SDFFont& font;
  const SDFGenerateInfo& info;
  const float scale;
  const bool isPlain = info.top == info.bottom;
  const Color32 plainColor = ToColor32(info.top);
};

void PlaceQuads(std::vector<UIVertex>& vertices, const SDFLayout& layout, const QuadWriter& writer) {
  for (size_t line = 0; line < layout.Lines().size(); ++line) {
    const Vector2 origin = layout.LineOrigin(line);
    for (int i = layout.Lines()[line].start; i <= layout.Lines()[line].end; ++i) {
      const SDFLayout::Cell& cell = layout.Cells()[i];
      if (cell.glyph) {
        LogIfMissing(*cell.glyph, layout.Units()[i]);
        writer.Write(QuadOf(vertices, i), *cell.glyph, {origin.x + cell.pen, origin.y});
      } else {
        for (UIVertex& vertex : QuadOf(vertices, i)) vertex.position = ToVector3(origin);
      }
    }
  }
}

/// Gives each unit the colour of the innermost run around it, and paints it once however deep the runs nest.
void PaintRuns(std::vector<UIVertex>& vertices, std::span<const RichTextInfo> runs) {
  const PooledList<const RichTextInfo*> open;
  int next = 0;
  const auto paintUpTo = [&](int end) {
    while (next < end && !open->empty()) {
      const RichTextInfo& run = *open->back();
      if (next >= run.start + run.length) {
        open->pop_back();
        continue;
      }
      const Color32 color = ToColor32(run.color);
      for (UIVertex& vertex : QuadOf(vertices, next++)) vertex.color = color;
    }
    next = end;
  };
  for (const RichTextInfo& run : runs) {
    paintUpTo(run.start);
    open->push_back(&run);
  }
  paintUpTo(static_cast<int>(vertices.size() / kVerticesPerQuad));
}

/// Appends a copy of the mesh, and gives the half that is drawn underneath.
std::span<UIVertex> Double(std::vector<UIVertex>& vertices) {
  const size_t count = vertices.size();
  vertices.resize(2 * count);
  const std::span<UIVertex> lower(vertices.data(), count);
  std::ranges::copy(lower, lower.data() + count);
  return lower;
}

/// Good until the next call.
const SDFLayout& Arrange(const SDFFont& font, std::string_view s, const SDFGenerateInfo& info) {
  static SDFLayout layout;
  layout.Arrange(font, s, info);
  return layout;
}

}  // namespace

void SDFFont::FindUnitAreas(std::string_view s, const SDFGenerateInfo& info, UnitAreas& areas) const {
  const SDFLayout& layout = Arrange(*this, s, info);
  const Rect blank{0, -static_cast<float>(pointSize), 0, 0};
  areas.assign(layout.Origins().empty() ? 0 : layout.Origins().back() + 1, std::nullopt);
  for (size_t line = 0; line < layout.Lines().size(); ++line) {
    const Vector2 origin = layout.LineOrigin(line) + ToVector2(sOffset) * layout.Scale();
    for (int i = layout.Lines()[line].start; i <= layout.Lines()[line].end; ++i) {
      const SDFLayout::Cell& cell = layout.Cells()[i];
      const Rect& box = cell.glyph ? cell.glyph->vert : blank;
      const Vector2 pen{origin.x + cell.pen, origin.y};
      areas[layout.Origins()[i]] =
          Rect::Between(pen + box.Min() * layout.Scale(), pen + box.Max() * layout.Scale());
    }
  }
}

void SDFFont::Generate(VertexStream& vh, std::string_view s, const SDFGenerateInfo& info) const {
  const SDFLayout& layout = Arrange(*this, s, info);

  vh.Clear();
  std::vector<UIVertex>& vertices = vh.TriangleList();
  const Vector3 normal{0, 0, static_cast<float>(info.fontSize) / kFontSizeDivisor};
  vertices.assign(layout.Cells().size() * kVerticesPerQuad,
                  {.normal = normal, .color = {0, 0, 0, 0}, .tangent = {}});
  PlaceQuads(vertices, layout, QuadWriter(*this, info, layout.Scale()));
  PaintRuns(vertices, layout.ColorRuns());

  if (info.isOutLine) {
    for (UIVertex& vertex : Double(vertices)) {
      vertex.normal = {1, info.outLineSize / kOutlineSizeDivisor, normal.z};
      vertex.tangent = {info.outColor.r, info.outColor.g, info.outColor.b, info.outColor.a};
    }
  }
  if (info.isShadow) {
    const Color32 color = ToColor32(info.shadowColor);
    // The shadow of the outline is coloured from its tangent, and the vertex colour already brings the
    // shadow's alpha, so that the whole shadow is the one colour.
    const Vector4 tangent{info.shadowColor.r, info.shadowColor.g, info.shadowColor.b, 1};
    for (UIVertex& vertex : Double(vertices)) {
      vertex.position += ToVector3(info.shadowSize);
      vertex.color = color;
      vertex.tangent = tangent;
    }
  }
}

}  // namespace quarn
