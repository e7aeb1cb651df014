#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/geometry.h"
#include "engine/render/mesh_shape.h"

namespace quarn {

/// Triangles as an asset. Code fills `geometry`; a data asset lists vertices and triangles, shapes, or both.
class Mesh final : public Asset {
 public:
  Geometry geometry;

  /// For a skinned renderer: the one bone that each vertex follows, in whose space it is given.
  std::vector<int> boneIndices;

  void OnLoaded() override;

 private:
  friend struct Description<Mesh>;

  void CheckAuthoredLists() const;

  // As authored; `OnLoaded` turns them into `geometry`.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uv0;
  std::vector<Vector2> uv1;
  std::vector<uint32_t> triangles;
  std::vector<MeshShape> shapes;
};

}  // namespace quarn
