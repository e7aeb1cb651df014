#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/render/gl/handle.h"

namespace quarn {

/// The one vertex layout, of models and of the UI alike.
struct Vertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  Vector2 uv2;
  Vector2 uv3;
  Vector4 tangent{1, 0, 0, -1};

  bool operator==(const Vertex&) const = default;
};

/// Triangles, and their copy on the GPU, which is renewed when they are next drawn after an edit. A plain
/// value, for whatever builds its own triangles; `Mesh` is the asset.
class Geometry {
 public:
  const std::vector<Vertex>& Vertices() const { return vertices; }

  /// Three for each triangle, all inside `Vertices`. With none, every three vertices are a triangle.
  const std::vector<uint32_t>& Indices() const { return indices; }

  /// Change the list at once; do not keep the reference.
  std::vector<Vertex>& EditVertices() {
    isStale = true;
    return vertices;
  }

  std::vector<uint32_t>& EditIndices() {
    isStale = true;
    return indices;
  }

  /// Keeps the memory.
  void Clear();

  /// Adds four vertices at z = 0 (lower left, upper left, upper right, lower right) and six indices.
  void AddQuad(Rect area, Rect uv, Color32 color = {255, 255, 255, 255});

  /// The number of indices, or of vertices when there are none.
  uint32_t CornerCount() const {
    return static_cast<uint32_t>(indices.empty() ? vertices.size() : indices.size());
  }

 private:
  friend class gl::Device;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  mutable bool isStale = true;
  mutable gl::Handle vertexArray;
  mutable gl::Handle vertexBuffer;
  mutable gl::Handle indexBuffer;
};

}  // namespace quarn
