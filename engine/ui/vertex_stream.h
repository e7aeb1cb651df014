#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/reflect/held_bytes.h"
#include "engine/reflect/object.h"
#include "engine/render/geometry.h"

namespace quarn {

/// A corner of a graphic's mesh, in the graphic's local space. The normal and the tangent reach the shader
/// as they are, so they can carry any data.
using UIVertex = Vertex;

/// The mesh that a graphic fills. Build it from vertices and triangles, or work on it as a triangle list, in
/// which every three vertices are one triangle; the two ways may be mixed. It keeps its storage when cleared,
/// and counts that as held.
class VertexStream : public Shared {
 public:
  void Clear();

  /// Gives the new vertex's index.
  int AddVertex(const UIVertex& vertex);
  int AddVertex(Vector3 position, Color32 color, Vector2 uv);

  /// An index of no vertex is an error.
  void AddTriangle(int a, int b, int c);

  /// Four vertices (lower left, upper left, upper right, lower right) and two triangles.
  void AddQuad(const Rect& area, Color32 color, const Rect& uv);

  /// Turns the stream into a triangle list and gives that, to be read and changed in place. A stream that is
  /// empty, or is such a list already, costs nothing. Good until the next `AddVertex` or `AddTriangle`.
  std::vector<UIVertex>& TriangleList();

  int VertexCount() const { return static_cast<int>(vertices.size()); }
  std::span<UIVertex> Vertices() { return vertices; }
  std::span<const UIVertex> Vertices() const { return vertices; }

  /// Three for each triangle.
  size_t IndexCount() const { return isList ? vertices.size() / 3 * 3 : indices.size(); }
  uint32_t IndexAt(size_t place) const { return isList ? static_cast<uint32_t>(place) : indices[place]; }

 private:
  void SpellOutIndices();
  void CountHeld();

  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;  ///< Empty in a triangle list.
  bool isList = true;
  HeldBytes held;
};

}  // namespace quarn
