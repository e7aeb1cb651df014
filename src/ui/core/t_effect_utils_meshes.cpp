/*
 * Reworks the vertices that a graphic has already put into its stream. The stream effects fetch
 * them as a triangle list and edit that list in place, so effects can be stacked and a later one
 * works on what an earlier one left. Shadows, outlines and flips append vertices, while the
 * gradient and the mask coordinates rewrite those present, measured against the bounds from
 * `GetRect`. An outline is a chain of shadows, and vertices later in the list are meant to lie on
 * top.
 */
#include <algorithm>
#include <array>

#include "engine/base/error.h"
#include "engine/scene/rect_transform.h"
#include "src/ui/core/t_effect_utils.h"

namespace quarn {
namespace {

constexpr std::array<Vector2, 8> kOutlineDirections{
    {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
constexpr double kMaxOutlineVertices = 1 << 23;
constexpr float kFarAway = 2147483648.0f;

/// 0 along a side without length.
Vector2 FractionWithin(const Rect& bounds, Vector3 position) {
  const auto fraction = [](float offset, float length) { return length > 0 ? offset / length : 0; };
  return {fraction(position.x - bounds.x, bounds.width), fraction(position.y - bounds.y, bounds.height)};
}

void AddFlip(const RectTransform& to, VertexStream& vh, int axis) {
  if (!to.Owner().IsActiveSelf()) return;
  std::vector<UIVertex>& verts = vh.TriangleList();
  const float toPivot = to.Pivot()[axis] * to.GetRect().Size()[axis];
  float mirror = -kFarAway;
  for (UIVertex& vertex : verts) {
    float& place = vertex.position[axis];
    // Halves the distance to the lower edge, which lies at -toPivot. With a width of 100 and a
    // pivot of 0.5, -50 stays where it is and 50 moves to 0.
    place -= 0.5f * (place + toPivot);
    // The mirror line is the mesh's own far edge after squeezing, so the two halves meet even when
    // the mesh does not fill the rectangle.
    mirror = std::max(mirror, place);
  }

  // Backwards, which keeps the winding of the mirrored triangles.
  verts.reserve(verts.size() * 2);
  // The index starts from the old size, so the copies are not visited themselves. A triangle a, b,
  // c yields c', b', a'.
  for (size_t i = verts.size(); i-- > 0;) {
    float& place = verts.emplace_back(verts[i]).position[axis];
    place = mirror + (mirror - place);
  }
}

}  // namespace

void TEffectUtils::ApplyShadow(const SceneObject& to, VertexStream& vh, Color color, float x, float y) {
  if (!to.IsActiveSelf()) return;
  std::vector<UIVertex>& verts = vh.TriangleList();
  ApplyShadowZeroAlloc(verts, ToColor32(color), 0, vh.VertexCount(), x, y);
}

void TEffectUtils::ApplyOutLine(const SceneObject& to, VertexStream& vh, Color color, float x, float /*y*/) {
  if (!to.IsActiveSelf()) return;
  std::vector<UIVertex>& verts = vh.TriangleList();
  const int count = vh.VertexCount();
  const int rings = FloorToInt(x);
  if (count == 0 || rings < 1) return;

  // Counted in double, because a wide outline could overflow an int. Six vertices and 10 rings
  // make 6 * (1 + 80) = 486.
  const double total = count * (1 + static_cast<double>(rings) * kOutlineDirections.size());
  if (total > kMaxOutlineVertices) throw Error("the outline of \"{}\" is too large to draw", to.Name());
  verts.reserve(static_cast<size_t>(total));

  int start = 0;
  for (int ring = 1; ring <= rings; ++ring) {
    for (const Vector2 direction : kOutlineDirections) {
      const Vector2 offset = direction * static_cast<float>(ring);
      // Each pass shades the newest copy and appends a clean one behind it, where the next pass
      // starts. The mesh in its own colours therefore ends up last, and the offsets do not add up.
      ApplyShadowZeroAlloc(verts, ToColor32(color), start, start + count, offset.x, offset.y);
      start += count;
    }
  }
}

void TEffectUtils::ApplyGradientColor(const SceneObject& to, VertexStream& vh, Color color1, Color color2) {
  if (!to.IsActiveSelf()) return;
  std::vector<UIVertex>& verts = vh.TriangleList();
  const Rect bounds = GetRect(verts);
  for (UIVertex& vertex : verts) {
    // A mesh without height has a fraction of 0 and takes `color2` throughout.
    vertex.color = ToColor32(Lerp(color2, color1, FractionWithin(bounds, vertex.position).y));
  }
}

void TEffectUtils::ApplyPicMask(const SceneObject& to, VertexStream& vh) {
  if (!to.IsActiveSelf()) return;
  std::vector<UIVertex>& verts = vh.TriangleList();
  const Rect bounds = GetRect(verts);
  for (UIVertex& vertex : verts) vertex.uv1 = FractionWithin(bounds, vertex.position);
}

void TEffectUtils::AddFlipLR(const RectTransform& to, VertexStream& vh) { AddFlip(to, vh, 0); }

void TEffectUtils::AddFlipBT(const RectTransform& to, VertexStream& vh) { AddFlip(to, vh, 1); }

void TEffectUtils::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end,
                                        float x, float y) {
  // An empty range has to leave here, since `end - 1` need not be a valid index.
  if (start >= end) return;
  // Only to refuse a range outside the list.
  At(verts, start);
  At(verts, end - 1);
  verts.reserve(verts.size() + (end - start));
  for (int i = start; i < end; ++i) {
    verts.push_back(verts[i]);
    UIVertex& shadow = verts[i];
    // The two alphas multiply: 128 and 128 give 64. The result is kept at 1 or more, so 10 and 20
    // give 1 instead of 0.
    const auto alpha = static_cast<uint8_t>(std::max(1, shadow.color.a * color.a / 255));
    shadow.position += Vector3{x, y, 0};
    shadow.normal = {};
    shadow.color = {color.r, color.g, color.b, alpha};
  }
}

Rect TEffectUtils::GetRect(std::span<const UIVertex> stream) {
  Vector2 min{kFarAway, kFarAway};
  Vector2 max = -min;
  for (const UIVertex& vertex : stream) {
    min = {std::min(min.x, vertex.position.x), std::min(min.y, vertex.position.y)};
    max = {std::max(max.x, vertex.position.x), std::max(max.y, vertex.position.y)};
  }
  return Rect::Between(min, max);
}

}  // namespace quarn
