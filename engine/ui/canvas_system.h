#pragma once

#include <span>

namespace quarn {

class Canvas;
class CanvasBatch;
class SceneObject;

/// Knows the running canvases and deals the graphics out among them. It walks the tree only after a change.
class CanvasSystem {
 public:
  static void Add(Canvas& canvas);
  static void Remove(Canvas& canvas);

  /// A graphic, group or canvas was switched, in a way that the tree's own version does not show.
  static void NoteChange();

  /// Brings every canvas's list of graphics up to date.
  static void RefreshLists();

  static std::span<Canvas* const> InDrawOrder();

 private:
  static void Gather(const SceneObject& object, CanvasBatch* batch, int group);
};

}  // namespace quarn
