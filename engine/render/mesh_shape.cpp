/*
 * Builds solids of unit size around the origin and puts them in place. A shape is first appended
 * to the geometry, then the vertices it added are scaled, turned, moved and coloured, while
 * earlier ones stay as they are. Spheres, cylinders and cones are stacks of rings joined into a
 * surface; a box is six turned quads.
 */
#include "engine/render/mesh_shape.h"

#include <span>

#include "engine/base/quaternion.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr uint32_t kSegments = 14;
constexpr int kSphereBands = 8;
constexpr Rect kUnitSquare{-0.5f, -0.5f, 1, 1};

/// A circle around the y axis, with the surface's normal as parts away from the axis and along it.
struct Ring {
  float radius;
  float y;
  Vector2 normal;
};

/// Joins each ring to the next, as a lathe would; they run from the bottom up.
void AddTurned(Geometry& geometry, const std::vector<Ring>& rings) {
  std::vector<Vertex>& vertices = geometry.EditVertices();
  for (const Ring& ring : rings) {
    // One vertex more than there are segments: the last lies where the first does, but with a
    // texture coordinate of 1 instead of 0, so that the texture does not run backwards across the
    // seam.
    for (uint32_t segment = 0; segment <= kSegments; ++segment) {
      // The bottom ring has nothing below it, and a ring's last vertex has no next one to join.
      if (&ring != &rings.front() && segment < kSegments) {
        // The index of the vertex pushed further down. With 14 segments a ring has 15 vertices, so
        // in an empty geometry the second ring starts at 15 and gives the triangles 0, 15, 16 and
        // 16, 1, 0. Vertex 16 follows in the next round.
        const auto above = static_cast<uint32_t>(vertices.size());
        const uint32_t below = above - (kSegments + 1);
        for (uint32_t index : {below, above, above + 1, above + 1, below + 1, below}) {
          geometry.EditIndices().push_back(index);
        }
      }
      const float turn = static_cast<float>(segment) / kSegments;
      const Vector3 outward{std::cos(2 * kPi * turn), 0, std::sin(2 * kPi * turn)};
      vertices.push_back({.position = outward * ring.radius + kUp * ring.y,
                          .normal = outward * ring.normal.x + kUp * ring.normal.y,
                          .uv0 = {turn, ring.y + 0.5f}});
    }
  }
}

void AddSphere(Geometry& geometry) {
  std::vector<Ring> rings;
  for (int band = 0; band <= kSphereBands; ++band) {
    // Runs from the bottom pole to the top: band 0 has the normal (0, -1), band 4 (1, 0) and band
    // 8 (0, 1). Half the normal is the point on a sphere of diameter 1.
    const float angle = kPi * static_cast<float>(band) / kSphereBands;
    const Vector2 normal{std::sin(angle), -std::cos(angle)};
    rings.push_back({normal.x / 2, normal.y / 2, normal});
  }
  AddTurned(geometry, rings);
}

void AddTapered(Geometry& geometry, float topRadius) {
  // At right angles to the side's slope: (1, 0) for a cylinder, about (0.89, 0.45) for a cone.
  const Vector2 side = Normalized(Vector2{1, 0.5f - topRadius});
  // The caps have rings of their own, since a vertex holds one normal and a shared rim would be
  // shaded as if it were round.
  AddTurned(geometry, {{0, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}});
  AddTurned(geometry, {{0.5f, -0.5f, side}, {topRadius, 0.5f, side}});
  if (topRadius > 0) AddTurned(geometry, {{topRadius, 0.5f, {0, 1}}, {0, 0.5f, {0, 1}}});
}

void AddBox(Geometry& geometry) {
  // The turns about y make the four sides, those about x the top and the bottom.
  for (const Vector3 angles : {Vector3{}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}}) {
    const Quaternion turn = Quaternion::Euler(angles);
    geometry.AddQuad(kUnitSquare, {0, 0, 1, 1});
    for (Vertex& vertex : std::span(geometry.EditVertices()).last(4)) {
      // The quad is pushed half a unit along its normal before it is turned, which puts it on its
      // side of the cube.
      vertex.position = turn * (vertex.position + vertex.normal / 2);
      vertex.normal = turn * vertex.normal;
    }
  }
}

void AddUnitShape(Geometry& geometry, MeshShapeKind kind) {
  switch (kind) {
    case MeshShapeKind::Box:
      return AddBox(geometry);
    case MeshShapeKind::Sphere:
      return AddSphere(geometry);
    case MeshShapeKind::Cylinder:
      return AddTapered(geometry, 0.5f);
    case MeshShapeKind::Cone:
      return AddTapered(geometry, 0);
    case MeshShapeKind::Quad:
      return geometry.AddQuad(kUnitSquare, {0, 0, 1, 1});
  }
}

}  // namespace

QUARN_DESCRIBE(MeshShapeKind) {
  type.Internal();
  type.Enumerator("Box", MeshShapeKind::Box);
  type.Enumerator("Sphere", MeshShapeKind::Sphere);
  type.Enumerator("Cylinder", MeshShapeKind::Cylinder);
  type.Enumerator("Cone", MeshShapeKind::Cone);
  type.Enumerator("Quad", MeshShapeKind::Quad);
}

QUARN_DESCRIBE(MeshShape) {
  type.Internal();
  type.Field("kind", &MeshShape::kind, Authored);
  type.Field("position", &MeshShape::position, Authored);
  type.Field("size", &MeshShape::size, Authored);
  type.Field("rotation", &MeshShape::rotation, Authored);
  type.Field("color", &MeshShape::color, Authored);
  type.Field("bone", &MeshShape::bone, Authored);
}

void MeshShape::AddTo(Geometry& geometry) const {
  const size_t first = geometry.Vertices().size();
  AddUnitShape(geometry, kind);
  const Quaternion turn = Quaternion::Euler(rotation);
  // Normals scale by the inverse of the size; this is that, without dividing by a side of 0.
  const Vector3 normalScale{size.y * size.z, size.x * size.z, size.x * size.y};
  for (Vertex& vertex : std::span(geometry.EditVertices()).subspan(first)) {
    // Size applies along the shape's own axes, so it comes before the turn.
    vertex.position = position + turn * Scale(vertex.position, size);
    // Normalising removes the common factor. A quad of size (2, 3, 0) has the scale (0, 0, 6),
    // which keeps its normal along z.
    vertex.normal = turn * Normalized(Scale(vertex.normal, normalScale));
    vertex.color = ToColor32(color);
    vertex.uv1 = vertex.uv0;
  }
}

}  // namespace quarn
