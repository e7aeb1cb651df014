/*
 * Empties and extends triangle lists, marking them for upload through `EditVertices`.
 */
#include "engine/render/geometry.h"

namespace quarn {

void Geometry::Clear() {
  EditVertices().clear();
  indices.clear();
}

void Geometry::AddQuad(Rect area, Rect uv, Color32 color) {
  const auto first = static_cast<uint32_t>(vertices.size());
  for (const Vector2 corner : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
    EditVertices().push_back(
        {.position = ToVector3(area.PointAt(corner)), .color = color, .uv0 = uv.PointAt(corner)});
  }
  // With 4 vertices already there, the new indices are 4, 5, 6 and 6, 7, 4.
  for (const uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(first + corner);
}

}  // namespace quarn
