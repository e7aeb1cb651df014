/*
 * Reworks the quads that the engine's text generator has laid out, six vertices to a glyph, in
 * place. OnAdvPopulateMesh runs the steps in a fixed order: those that move or replace glyphs come
 * first, and the bars, colours and copies build on the result. A tail cut leaves a record in
 * tailCut, because the generator's line table still describes the uncut text and ApplyLine has to
 * reconcile the two.
 */
#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "src/ui/text/t_text.h"

// What TText does to the mesh of the dynamic path.

namespace quarn {
namespace {

/// Places among the six vertices of a glyph.
constexpr size_t kTopLeft = 0;
constexpr size_t kBottomRight = 2;
constexpr size_t kBottomLeft = 4;

/// How far down a line's quads the bars lie, and their thickness against that of "_".
constexpr float kUnderlineDepth = 1;
constexpr float kStrikeDepth = 0.4f;
constexpr float kBarThickness = 0.5f;

size_t GlyphCount(const std::vector<UIVertex>& stream) { return stream.size() / Text::kVerticesPerQuad; }

// A view into the vector, so it must not be used after the stream has grown.
std::span<UIVertex> Glyphs(std::vector<UIVertex>& stream, size_t first, size_t count = 1) {
  return std::span(stream).subspan(first * Text::kVerticesPerQuad, count * Text::kVerticesPerQuad);
}

void Move(std::span<UIVertex> vertices, Vector2 offset) {
  for (UIVertex& vertex : vertices) vertex.position += ToVector3(offset);
}

Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

/// "..." as a text would draw it. The quads are good until the next call.
struct Dots {
  std::span<const TextQuad> quads;
  float left = 0;
  float width = 0;  ///< Up to the pen after the last dot.

  explicit Dots(const Text& text) {
    static TextGenerator generator;
    generator.Populate("...", text.GenerationSettings(text.GetRectTransform().GetRect().Size()));
    quads = generator.Quads().first(generator.VisibleCount());

    // Starts from the generator's last quad, which marks the pen, and widens to the visible dots.
    // With dots from 0 to 10 and the pen at 12, the width is 12. With no visible dot it is 0.
    float right = left = generator.Quads().back().area.x;
    for (const TextQuad& quad : quads) {
      left = std::min(left, quad.area.x);
      right = std::max(right, quad.area.Max().x);
    }
    width = right - left;
  }
};

}  // namespace

void TText::OnAdvPopulateMesh(VertexStream& toFill) {
  // The record belongs to the previous mesh, and a stale one would make ApplyLine end its bars in
  // the wrong place.
  tailCut.reset();
  if (IsOnSDFPath()) return;

  if (isRevert) OnRevertMesh(toFill);
  if (isTailCut) {
    OnTailCutPopulateMesh(toFill);
  } else if (isWrapTailCut) {
    OnWrapTailCutPopulateMesh(toFill);
  }

  const Color own = GetColor();
  // Comes before the gradient, which thus receives the underline with the glyphs. The
  // strike-through is added after it and keeps its own colour.
  if (isUnderLine) ApplyLine(toFill, kUnderlineDepth, own, kBarThickness);
  // The gradient colours are faded by the text's own alpha: 0.8 under a text at 0.5 gives 0.4.
  if (colorType == TTextColorType::Gradient && own != kClear) {
    TEffectUtils::ApplyGradientColor(Owner(), toFill, Faded(gradientTopColor, own.a),
                                     Faded(gradientBottomColor, own.a));
  }
  if (isStrickLine) ApplyLine(toFill, kStrikeDepth, strickLineColor, kBarThickness);
  if (isOutLine) {
    TEffectUtils::ApplyOutLine(Owner(), toFill, outLineColor, std::trunc(outLineDistance.x),
                               outLineDistance.y);
  }
  if (isShadow) TEffectUtils::ApplyShadow(Owner(), toFill, shadowColor, shadowDistance.x, shadowDistance.y);
}

// Starts a new column when a glyph's top lies more than the rectangle's height below the column's
// first. With a height of 100 and tops at 0, -40, -80 and -120, the fourth glyph opens column 1,
// moving up by 120 and left by xGap. Each top is read before its glyph moves, so the comparisons
// use the original positions.
void TText::OnRevertMesh(VertexStream& vh) const {
  std::vector<UIVertex>& stream = vh.TriangleList();
  if (stream.empty()) return;

  const float firstTop = stream[kTopLeft].position.y;
  const float height = GetRectTransform().GetRect().height;
  int column = 0;
  float columnTop = firstTop;
  for (size_t i = 0; i < GlyphCount(stream); ++i) {
    const float top = Glyphs(stream, i)[kTopLeft].position.y;
    if (columnTop - top > height) {
      ++column;
      columnTop = top;
    }
    Move(Glyphs(stream, i), {-static_cast<float>(WrappingMultiply(column, xGap)), firstTop - columnTop});
  }
}

void TText::OnTailCutPopulateMesh(VertexStream& vh) {
  std::vector<UIVertex>& stream = vh.TriangleList();
  if (GlyphCount(stream) == 0) return;

  const Rect rect = GetRectTransform().GetRect();
  const float overhang = rect.x - stream[kTopLeft].position.x;
  // The start of the text is brought into view first, since the search below relies on where the
  // glyphs finally lie.
  if (overhang > 0) Move(stream, {overhang, 0});
  if (Text::PreferredWidth() <= rect.width) return;

  const Dots dots(*this);
  for (size_t i = 0; i < GlyphCount(stream); ++i) {
    const std::span<UIVertex> glyph = Glyphs(stream, i);
    // The first glyph that would run into the room for the dots goes, with all after it. With the
    // right edge at 200 and dots 12 wide, that is the first to pass 188.
    if (glyph[kBottomRight].position.x > rect.Max().x - dots.width) {
      ReplaceTail(stream, i, dots.quads, {glyph[kTopLeft].position.x - dots.left, 0});
      return;
    }
  }
}

void TText::OnWrapTailCutPopulateMesh(VertexStream& vh) {
  // Against the string as it was laid out: a subclass may store more than it draws.
  std::vector<UIVertex>& stream = vh.TriangleList();
  const size_t count = GlyphCount(stream);
  // As many quads as characters means that nothing was cut off.
  if (count == 0 || count >= static_cast<size_t>(CachedGenerator().CharacterCount())) return;

  const Dots dots(*this);
  if (dots.quads.empty()) return;
  const float width = GetRectTransform().GetRect().width;
  const auto cornerOf = [&](size_t glyph) { return ToVector2(Glyphs(stream, glyph)[kBottomLeft].position); };
  size_t replaced = count - 1;
  while (replaced > 0 && cornerOf(replaced).x + dots.width >= width) --replaced;
  // The offset is worked out before the call, while the glyph it is measured from is still in the
  // stream. It puts the first dot's bottom left corner on that glyph's.
  ReplaceTail(stream, replaced, dots.quads, cornerOf(replaced) - dots.quads.front().area.Min());
}

// Here keptGlyphs is also the index of the first glyph to go, and must not exceed the glyph count.
// The dots are appended where the generator put them, then moved by `offset`.
void TText::ReplaceTail(std::vector<UIVertex>& stream, size_t keptGlyphs, std::span<const TextQuad> dots,
                        Vector2 offset) {
  stream.resize(keptGlyphs * kVerticesPerQuad);
  AppendQuads(dots, stream);
  Move(Glyphs(stream, keptGlyphs, dots.size()), offset);
  tailCut = {keptGlyphs, dots.size()};
}

// Line ends are glyph indices that a cut makes out of date. With 5 glyphs kept and 3 dots, a line
// from 0 to 10 ends at 8 instead, and later lines are skipped because their glyphs are gone.
void TText::ApplyLine(VertexStream& vh, float hdelta, Color color, float sizeDelta) const {
  if (!Owner().IsActiveSelf()) return;

  std::vector<UIVertex>& stream = vh.TriangleList();
  // Taken before any bar is added, so that the loop's own bars are not measured as glyphs.
  const size_t count = GlyphCount(stream);
  for (const TextLine& line : CachedGenerator().Lines()) {
    const size_t start = line.start;
    size_t end = line.end;
    const bool holdsCut = tailCut && tailCut->kept < end;
    if (holdsCut) end = tailCut->kept + tailCut->dots;
    end = std::min(end, count);
    if (start < end) {
      const Rect bounds = TEffectUtils::GetRect(Glyphs(stream, start, end - start));
      AddLineToStream(stream, bounds.Max().y - bounds.height * hdelta, bounds.x, bounds.Max().x, color,
                      sizeDelta);
    }
    if (holdsCut) break;
  }
}

void TText::AddLineToStream(std::vector<UIVertex>& stream, float startPosY, float minX, float maxX,
                            Color color, float heightDelta) const {
  // The bar hangs down from startPosY: a "_" 4 high at 0.5 makes it 2 thick.
  const float bottom = startPosY - GlyphSize('_').y * heightDelta;
  const Vector2 corners[]{{minX, bottom}, {minX, startPosY}, {maxX, bottom},
                          {maxX, bottom}, {minX, startPosY}, {maxX, startPosY}};
  for (const Vector2 corner : corners) {
    stream.push_back({.position = ToVector3(corner), .normal = {}, .color = ToColor32(color), .tangent = {}});
  }
}

}  // namespace quarn
