#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_queue.h"

namespace quarn {

class CanvasGroup;
class Graphic;

/// The graphics that one canvas draws, merged into one geometry in world space. A graphic's part is written
/// again only when the graphic, or its place in the geometry, has changed; neighbours that share material and
/// texture are one draw call.
class CanvasBatch {
 public:
  static constexpr int kNoGroup = -1;

  /// Starts the lists anew. The geometry stays, and serves the graphics that come back to the same place.
  void ClearLists();

  /// Gives the number by which graphics and inner groups name this one.
  int AddGroup(const CanvasGroup& group, int outerGroup);
  void AddGraphic(Graphic& graphic, int group);

  std::span<Graphic* const> Graphics() const { return graphics; }

  /// Brings the geometry and the draw calls up to date.
  void Update();

  std::span<const DrawCall> Calls() const { return calls; }

 private:
  struct Group {
    const CanvasGroup* component;
    int outer;
    float alpha = 1;  ///< Together with the outer groups'.
  };

  /// All that decides what a graphic's part of the geometry holds.
  struct Part {
    ObjectId graphic;
    uint32_t meshVersion = 0;
    uint32_t worldVersion = 0;
    Color factor;
    uint32_t firstVertex = 0;
    uint32_t firstIndex = 0;

    bool operator==(const Part&) const = default;
  };

  float AlphaOf(int group) const { return group == kNoGroup ? 1 : groups[group].alpha; }
  void Write(const Graphic& graphic, const Part& part);
  void AddToCalls(Graphic& graphic, uint32_t firstIndex, uint32_t indexCount);

  std::vector<Group> groups;  ///< Outer ones first.
  std::vector<Graphic*> graphics;
  std::vector<int> groupOfGraphic;
  std::vector<Part> parts;  ///< Of the graphics that show, in order.
  Geometry geometry;
  std::vector<DrawCall> calls;
};

}  // namespace quarn
