/*
 * Turns a mesh's authored lists into the vertices and indices that are drawn, once they have been
 * loaded. The lists are checked first, because the later steps index them without looking.
 * Channels that were left out are then filled in, the authored vertices are copied, and the shapes
 * are appended behind them. Bone indices grow along with the vertices.
 */
#include "engine/render/mesh.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// Each vertex gets the mean of its triangles' normals, weighted by their areas.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& points,
                                   const std::vector<uint32_t>& triangles) {
  std::vector<Vector3> normals(points.size());
  for (size_t i = 0; i < triangles.size(); i += 3) {
    const Vector3 origin = points[triangles[i]];
    // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
    // weighting. Right-angled sides of 3 and 4 add a normal of length 12, sides of 1 and 1 add one
    // of length 1.
    const Vector3 normal = Cross(points[triangles[i + 1]] - origin, points[triangles[i + 2]] - origin);
    for (size_t corner = i; corner < i + 3; ++corner) normals[triangles[corner]] += normal;
  }
  for (Vector3& normal : normals) normal = Normalized(normal);
  return normals;
}

}  // namespace

QUARN_DESCRIBE(Mesh, Asset) {
  type.Field("vertices", &Mesh::vertices, Authored);
  type.Field("normals", &Mesh::normals, Authored);
  type.Field("colors", &Mesh::colors, Authored);
  type.Field("uv0", &Mesh::uv0, Authored);
  type.Field("uv1", &Mesh::uv1, Authored);
  type.Field("boneIndices", &Mesh::boneIndices, Authored);
  type.Field("triangles", &Mesh::triangles, Authored);
  type.Field("shapes", &Mesh::shapes, Authored);
  type.Property("vertexCount", [](const Mesh& self) { return self.geometry.Vertices().size(); });
}

void Mesh::OnLoaded() {
  CheckAuthoredLists();
  const size_t count = vertices.size();
  if (normals.empty()) normals = SmoothNormals(vertices, triangles);
  colors.resize(count, kWhite);
  uv0.resize(count);
  // Follows the resize of uv0, so that the copy has a value for each vertex too.
  if (uv1.empty()) uv1 = uv0;
  boneIndices.resize(count);
  for (size_t i = 0; i < count; ++i) {
    geometry.EditVertices().push_back({vertices[i], normals[i], ToColor32(colors[i]), uv0[i], uv1[i]});
  }
  geometry.EditIndices() = triangles;

  for (const MeshShape& shape : shapes) {
    shape.AddTo(geometry);
    // Resizing fills new places alone, so this shape's vertices get its bone and earlier ones keep
    // theirs.
    boneIndices.resize(geometry.Vertices().size(), shape.bone);
  }
}

void Mesh::CheckAuthoredLists() const {
  for (const size_t size : {normals.size(), colors.size(), uv0.size(), uv1.size(), boneIndices.size()}) {
    if (size != 0 && size != vertices.size()) {
      throw Error("a mesh of {} vertices has a channel of {} values", vertices.size(), size);
    }
  }
  if (triangles.size() % 3 != 0) throw Error("\"triangles\" needs three indices for each triangle");
  // Called for its bounds check; the element is not used.
  for (const uint32_t index : triangles) At(vertices, index);
}

}  // namespace quarn
