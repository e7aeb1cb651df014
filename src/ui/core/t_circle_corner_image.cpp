/*
 * Builds a fan of triangles around the centre of the rectangle, with its rim made of points on
 * four quarter arcs. The arcs run counterclockwise from the bottom right corner. Without a sprite
 * the base class draws instead.
 */
#include "src/ui/core/t_circle_corner_image.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"

namespace quarn {
namespace {

constexpr float kQuarterTurn = kPi / 2;
constexpr float kFinestStep = 0.01f;

}  // namespace

QUARN_DESCRIBE(TCircleCornerImage, TImage) {
  type.Property("smoothDelta", &TCircleCornerImage::SmoothDelta, &TCircleCornerImage::SetSmoothDelta,
                Authored | Scripts);
  type.Property("radius", &TCircleCornerImage::Radius, &TCircleCornerImage::SetRadius, Authored | Scripts);
}

void TCircleCornerImage::OnPopulateMesh(VertexStream& stream) {
  const Sprite* shown = OverrideSprite();
  if (!shown) {
    TImage::OnPopulateMesh(stream);
    return;
  }

  const Rect& area = GetRectTransform().GetRect();
  const Rect uv = shown->OuterUv();
  const auto add = [&](Vector2 point) {
    // The sprite is stretched over the whole rectangle, and each point takes the texture position
    // at its own fraction of the area.
    const Vector2 fraction{(point.x - area.x) / area.width, (point.y - area.y) / area.height};
    stream.AddVertex(ToVector3(point), ToColor32(GetColor()), uv.PointAt(fraction));
  };
  add(area.Center());

  // The corners of this smaller rectangle are the arcs' centres: 200 by 100 with radius 20 leaves
  // 160 by 60.
  const Rect arcCentres =
      Rect::Between(area.Min() + Vector2{radius, radius}, area.Max() - Vector2{radius, radius});
  const float step =
      smoothDelta > 0 ? std::max(1 / static_cast<float>(smoothDelta), kFinestStep) : kQuarterTurn;
  float start = -kQuarterTurn;
  for (const Vector2 corner : {Vector2{1, 0}, {1, 1}, {0, 1}, {0, 0}}) {
    for (float swept = 0; swept < kQuarterTurn;) {
      // At a `smoothDelta` of 4 the step is 0.25, so an arc gets 7 points, the last one cut back
      // to exactly a quarter turn. At 0 it gets one.
      swept = std::min(swept + step, kQuarterTurn);
      add(arcCentres.PointAt(corner) + Vector2{std::cos(start + swept), std::sin(start + swept)} * radius);
    }
    start += kQuarterTurn;
  }

  const int last = stream.VertexCount() - 1;
  // Index 0 has to be the centre, so the stream must be empty on entry. The rim runs
  // counterclockwise and the triangles list it backwards, which winds them clockwise; the last one
  // closes the ring.
  for (int i = 2; i <= last; ++i) stream.AddTriangle(0, i, i - 1);
  stream.AddTriangle(0, 1, last);
}

}  // namespace quarn
