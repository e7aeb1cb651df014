/*
 * Builds the meshes of the curved and the straight roads. Both lay down cross-sections of two
 * vertices, set to either side of the line by `SideOf`, and join neighbouring ones through
 * `CloseQuad`, which relies on that order. The curve's quads share their cross-sections, while a
 * straight road or a dash has four vertices of its own.
 */
#include "src/presentation/map/map_roads.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "src/core/object_pool.h"

namespace quarn {
namespace {

// Bounds a curve at roughly 1000 steps. A step of zero would keep `t` from ever reaching 1, and
// the loop would not end.
constexpr float kMinSmoothDelta = 0.001f;
constexpr float kDashLength = 10;
constexpr float kDashPeriod = 20;

/// Far more than any map holds; it keeps an absurd length from taking all memory.
constexpr int kMaxDashes = 16384;

/// The part of the texture that a straight road shows.
constexpr Vector2 kUvMin{0.26f, 0.3f};
constexpr Vector2 kUvMax{0.77f, 0.6f};

Vector3 SideOf(Vector3 direction) { return Cross(Normalized(direction), kForward); }

void AddRoadVertex(VertexStream& stream, Vector3 position, Color color, Vector2 uv) {
  UIVertex vertex{};
  vertex.position = position;
  vertex.normal = {};
  vertex.tangent = {};
  vertex.color = ToColor32(color);
  vertex.uv0 = uv;
  stream.AddVertex(vertex);
}

/// Joins the last two pairs of vertices.
void CloseQuad(VertexStream& stream) {
  // Takes the newest four vertices, so two pairs must exist. With six vertices `first` is 2, and
  // the middle pair serves both quads.
  const int first = stream.VertexCount() - 4;
  stream.AddTriangle(first, first + 1, first + 2);
  stream.AddTriangle(first + 3, first + 2, first + 1);
}

}  // namespace

QUARN_DESCRIBE(MapRoad, TRawImage) {
  type.Internal();
  type.Field("p1", &MapRoad::p1, Authored | Scripts);
  type.Field("p2", &MapRoad::p2, Authored | Scripts);
  type.Field("p3", &MapRoad::p3, Authored | Scripts);
  type.Field("p4", &MapRoad::p4, Authored | Scripts);
  type.Field("widthStart", &MapRoad::widthStart, Authored | Scripts);
  type.Field("widthCurve", &MapRoad::widthCurve, Authored | Scripts);
  type.Field("smoothDelta", &MapRoad::smoothDelta, Authored | Scripts);
  type.Field("gapDelta", &MapRoad::gapDelta, Authored | Scripts);
}

QUARN_DESCRIBE(MapRoadBezier, MapRoad) {}

QUARN_DESCRIBE(TreaPaviSceneRoad, MapRoad) {
  type.Field("type", &TreaPaviSceneRoad::type, Scripts);
  type.Field("roadType", &TreaPaviSceneRoad::type, Authored);
}

QUARN_DESCRIBE(IslandRoad, Mediator) {}

void MapRoadBezier::OnPopulateMesh(VertexStream& stream) {
  // Distances are never negative, so the sum cannot cancel out: one infinite or NaN coordinate is
  // enough to stop here.
  if (!std::isfinite(Distance(p1, p2) + Distance(p2, p3) + Distance(p3, p4))) return;
  const PooledList<Vector3> list;
  const std::vector<Vector3>& points = *list;
  BuildBezierMesh(*list);

  float u = 0;
  for (size_t k = 0; k < points.size(); k += 2) {
    // Measured along one edge, so the texture advances by length and not by `t`: 250 units with a
    // `gapDelta` of 1000 add 0.25.
    if (k > 0 && gapDelta != 0) u += Distance(points[k], points[k - 2]) / gapDelta;
    AddRoadVertex(stream, points[k], GetColor(), {u, 0});
    AddRoadVertex(stream, points[k + 1], GetColor(), {u, 1});
    if (k > 0) CloseQuad(stream);
  }
}

Vector3 MapRoadBezier::Step(float t) const {
  const float rest = 1 - t;
  return p1 * (rest * rest * rest) + p2 * (3 * rest * rest * t) + p3 * (3 * rest * t * t) + p4 * (t * t * t);
}

void MapRoadBezier::BuildBezierMesh(std::vector<Vector3>& points) const {
  const float step = Clamp(smoothDelta, kMinSmoothDelta, 1.0f);
  // A step of 0.4 visits 0, 0.4, 0.8 and 1: `std::min` makes the last value exactly 1, which the
  // `isEnd` test relies on.
  for (float t = 0;; t = std::min(t + step, 1.0f)) {
    const bool isEnd = t == 1;
    const Vector3 point = Step(t);
    // The end has no next point, so its direction comes from the one before.
    const Vector3 direction = isEnd ? point - Step(1 - step) : Step(std::min(t + step, 1.0f)) - point;
    const Vector3 side = SideOf(direction) * (widthCurve.Evaluate(t) * widthStart / 2);
    points.push_back(point + side);
    points.push_back(point - side);
    if (isEnd) return;
  }
}

void TreaPaviSceneRoad::OnPopulateMesh(VertexStream& stream) {
  if (!std::isfinite(Distance(p1, p2))) return;
  if (type == kDashed) {
    BuildDottedLineMesh(stream);
  } else {
    BuildSolidLine(stream, p1, p2);
  }
}

void TreaPaviSceneRoad::BuildSolidLine(VertexStream& stream, Vector3 start, Vector3 end) const {
  // A direction that leaves the x-y plane makes `SideOf` shorter than 1; normalizing again keeps
  // the full width.
  const Vector3 side = Normalized(SideOf(end - start)) * widthStart;
  AddRoadVertex(stream, start - side, GetColor(), kUvMin);
  AddRoadVertex(stream, start + side, GetColor(), {kUvMax.x, kUvMin.y});
  AddRoadVertex(stream, end - side, GetColor(), {kUvMin.x, kUvMax.y});
  AddRoadVertex(stream, end + side, GetColor(), kUvMax);
  CloseQuad(stream);
}

void TreaPaviSceneRoad::BuildDottedLineMesh(VertexStream& stream) const {
  const Vector3 direction = Normalized(p2 - p1);
  // The dashes stop short of `p2`: 100 units give ceil(5) - 1 = 4, starting at 0, 20, 40 and 60,
  // and the last ends at 70. Lengths up to 20 give none.
  const int dashes = std::min(CeilToInt(Distance(p1, p2) / kDashPeriod) - 1, kMaxDashes);
  for (int i = 0; i < dashes; ++i) {
    const Vector3 start = p1 + direction * (kDashPeriod * static_cast<float>(i));
    BuildSolidLine(stream, start, start + direction * kDashLength);
  }
}

}  // namespace quarn
