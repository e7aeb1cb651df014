/*
 * Keeps a mesh in one of two forms, told apart by `isList`: a plain triangle list, or vertices
 * with explicit indices. Adding a vertex or a triangle switches to indices, and TriangleList
 * switches back.
 */
#include "engine/ui/vertex_stream.h"

#include <numeric>

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(VertexStream) {
  type.Constructor<>();
  type.Property("currentVertCount", &VertexStream::VertexCount);
  type.Method("Clear", &VertexStream::Clear);
  type.Method("AddQuad", [](VertexStream& self, Rect area, Color color, Rect uv) {
    self.AddQuad(area, ToColor32(color), uv);
  });
}

void VertexStream::Clear() {
  vertices.clear();
  indices.clear();
  isList = true;
}

int VertexStream::AddVertex(const UIVertex& vertex) {
  // Has to come before the push, or the new vertex could be counted into a triangle of the list.
  SpellOutIndices();
  vertices.push_back(vertex);
  CountHeld();
  return VertexCount() - 1;
}

int VertexStream::AddVertex(Vector3 position, Color32 color, Vector2 uv) {
  UIVertex vertex;
  vertex.position = position;
  vertex.color = color;
  vertex.uv0 = uv;
  return AddVertex(vertex);
}

void VertexStream::AddTriangle(int a, int b, int c) {
  // All three are looked up before anything is stored, so a bad index leaves no partial triangle.
  for (const int index : {a, b, c}) At(vertices, index);
  SpellOutIndices();
  for (const int index : {a, b, c}) indices.push_back(static_cast<uint32_t>(index));
  CountHeld();
}

void VertexStream::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
  const int first = VertexCount();
  for (const Vector2 corner : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
    AddVertex(ToVector3(area.PointAt(corner)), color, uv.PointAt(corner));
  }
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

std::vector<UIVertex>& VertexStream::TriangleList() {
  if (isList) {
    // The last caller may have grown the list in place.
    CountHeld();
    return vertices;
  }
  static std::vector<UIVertex> shared;
  // Indices may name vertices in any order and more than once, so the copy is read while the
  // originals are overwritten. A quad's four vertices become six.
  shared.assign(vertices.begin(), vertices.end());
  vertices.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) vertices[i] = shared[indices[i]];
  indices.clear();
  isList = true;
  CountHeld();
  return vertices;
}

void VertexStream::SpellOutIndices() {
  if (!isList) return;
  // IndexCount still goes by the vertices here, as `isList` is cleared only below. Seven vertices
  // give six indices, and the last belongs to no triangle.
  indices.resize(IndexCount());
  std::iota(indices.begin(), indices.end(), 0U);
  isList = false;
  CountHeld();
}

void VertexStream::CountHeld() {
  held.Set(vertices.capacity() * sizeof(UIVertex) + indices.capacity() * sizeof(uint32_t));
}

}  // namespace quarn
