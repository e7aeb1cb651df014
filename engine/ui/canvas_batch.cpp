/*
 * Merges a canvas's graphics into one geometry and cuts it into draw calls. The lists of groups
 * and graphics are filled from outside; `Update` then walks the graphics in order and compares
 * each one's `Part` with the one last written at that place. Only parts that differ are written
 * again, while the draw calls are built anew each time.
 */
#include "engine/ui/canvas_batch.h"

#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace quarn {
namespace {

/// The `count` items from `first`, growing the list when it is too short.
template <class T>
std::span<T> RoomIn(std::vector<T>& items, size_t first, size_t count) {
  if (items.size() < first + count) items.resize(first + count);
  return std::span(items).subspan(first, count);
}

}  // namespace

void CanvasBatch::ClearLists() {
  groups.clear();
  graphics.clear();
  groupOfGraphic.clear();
}

int CanvasBatch::AddGroup(const CanvasGroup& group, int outerGroup) {
  groups.push_back({&group, outerGroup});
  return static_cast<int>(groups.size()) - 1;
}

void CanvasBatch::AddGraphic(Graphic& graphic, int group) {
  graphics.push_back(&graphic);
  groupOfGraphic.push_back(group);
}

void CanvasBatch::Update() {
  // Needs outer groups before inner ones, so that the outer alpha is already this update's. An
  // alpha of 0.5 inside another 0.5 gives 0.25.
  for (Group& group : groups) group.alpha = group.component->Alpha() * AlphaOf(group.outer);

  calls.clear();
  size_t shown = 0;
  uint32_t vertexCount = 0;
  uint32_t indexCount = 0;
  for (size_t i = 0; i < graphics.size(); ++i) {
    Graphic& graphic = *graphics[i];
    const auto ownIndexCount = static_cast<uint32_t>(graphic.GetMesh().IndexCount());
    Color factor = graphic.Tint();
    factor.a *= AlphaOf(groupOfGraphic[i]);
    // A hidden graphic takes up no place, so hiding or showing one shifts those after it and they
    // are written again.
    if (ownIndexCount == 0 || factor.a <= 0) continue;

    const Part part{graphic.Id(), graphic.MeshVersion(), graphic.GetTransform().WorldVersion(),
                    factor,       vertexCount,           indexCount};
    if (shown == parts.size()) parts.emplace_back();
    // The exchange records the new part while comparing the old. If the first graphic grows from 4
    // to 8 vertices, the second's `firstVertex` changes from 4 to 8, which alone makes it differ.
    if (std::exchange(parts[shown++], part) != part) Write(graphic, part);
    AddToCalls(graphic, indexCount, ownIndexCount);
    vertexCount += graphic.GetMesh().VertexCount();
    indexCount += ownIndexCount;
  }

  // Leftover parts must go along with their geometry; one that matched later would keep its
  // vertices from being written.
  parts.resize(shown);
  if (geometry.Vertices().size() > vertexCount) geometry.EditVertices().resize(vertexCount);
  if (geometry.Indices().size() > indexCount) geometry.EditIndices().resize(indexCount);
}

void CanvasBatch::Write(const Graphic& graphic, const Part& part) {
  const VertexStream& mesh = graphic.GetMesh();
  const Matrix4& toWorld = graphic.GetTransform().LocalToWorld();
  const bool isTinted = part.factor != kWhite;

  const std::span<Vertex> vertices = RoomIn(geometry.EditVertices(), part.firstVertex, mesh.VertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& vertex = vertices[i] = mesh.Vertices()[i];
    vertex.position = toWorld.MultiplyPoint(vertex.position);
    if (isTinted) vertex.color = ToColor32(ToColor(vertex.color) * part.factor);
  }

  const std::span<uint32_t> indices = RoomIn(geometry.EditIndices(), part.firstIndex, mesh.IndexCount());
  // Mesh indices count from the graphic's own first vertex: 0 to 3 become 4 to 7 behind a graphic
  // of four vertices.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = part.firstVertex + mesh.IndexAt(i);
}

void CanvasBatch::AddToCalls(Graphic& graphic, uint32_t firstIndex, uint32_t indexCount) {
  const Material* material = graphic.drawnMaterial;
  const Texture* texture = graphic.drawnTexture;
  if (graphic.isMaterialDirty || !material || !texture) {
    graphic.RefreshMaterial();
    material = graphic.drawnMaterial;
    texture = graphic.drawnTexture;
  }

  // Only the last call can be extended, as merging with an earlier one would change the drawing
  // order. Materials A, B, A make three calls.
  if (calls.empty() || calls.back().material != material || calls.back().mainTexture != texture) {
    calls.push_back({&geometry, material, {}, texture, nullptr, firstIndex, 0});
  }
  calls.back().cornerCount += indexCount;
}

}  // namespace quarn
