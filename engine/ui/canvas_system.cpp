/*
 * Keeps the running canvases, deals the graphics of the tree out to their batches and ranks the
 * canvases for drawing. The lists are rebuilt on demand, when a change was noted or the tree's
 * version has moved on. One walk from each running root fills its own batch and those of the
 * nested canvases that override the sorting. Fitting is separate and runs in each frame's layout
 * phase.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batch.h"
#include "engine/ui/canvas_group.h"

namespace quarn {
namespace {

// Enabling appends, so a canvas that is switched off and on again becomes the newest.
std::vector<Canvas*> running;  // Oldest first.
uint64_t listedTreeVersion = 0;
bool areListsStale = true;

/// What one object adds to the drawing.
struct Drawn {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
};

Drawn DrawnOn(const SceneObject& object) {
  Drawn drawn;
  for (Component* component : object.Components().subspan(1)) {
    if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      if (graphic->IsActiveAndEnabled() && !drawn.graphic) drawn.graphic = graphic;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      if (group->IsActiveAndEnabled() && !drawn.group) drawn.group = group;
    } else if (!drawn.canvas) {
      // Taken even when disabled, unlike graphics and groups, because `Gather` has to stop there.
      drawn.canvas = dynamic_cast<Canvas*>(component);
    }
  }
  return drawn;
}

/// Gives a batch the groups above `object`, which fade it although another canvas draws them.
int AddGroupsAbove(const SceneObject& object, CanvasBatch& batch) {
  const SceneObject* parent = object.Parent();
  if (!parent) return CanvasBatch::kNoGroup;
  // Recursing before adding puts the outermost group first, the order in which the batch
  // multiplies alphas.
  const int outer = AddGroupsAbove(*parent, batch);
  const CanvasGroup* group = DrawnOn(*parent).group;
  return group ? batch.AddGroup(*group, outer) : outer;
}

void FitCanvases() {
  // By index, because a new size calls out to components that may switch canvases.
  for (size_t i = 0; i < running.size(); ++i) running[i]->FitToScreen();  // NOLINT(modernize-loop-convert)
}

const FrameTask kFitCanvases(FramePhase::Layout, &FitCanvases);

}  // namespace

void CanvasSystem::Add(Canvas& canvas) {
  running.push_back(&canvas);
  NoteChange();
}

void CanvasSystem::Remove(Canvas& canvas) {
  std::erase(running, &canvas);
  // `RefreshLists` clears running canvases only, so this one would keep pointers to graphics that
  // may end meanwhile.
  canvas.batch->ClearLists();
  NoteChange();
}

void CanvasSystem::NoteChange() { areListsStale = true; }

void CanvasSystem::RefreshLists() {
  if (!areListsStale && listedTreeVersion == SceneObject::TreeVersion()) return;
  areListsStale = false;
  listedTreeVersion = SceneObject::TreeVersion();
  // All are cleared before any is filled, since the walk from one root also fills the batches of
  // canvases nested below it.
  for (const Canvas* canvas : running) canvas->batch->ClearLists();
  for (const Canvas* canvas : running) {
    // Nested canvases are reached from their root. Under a disabled root nothing is gathered, as
    // that root is not running.
    if (canvas->IsRootCanvas()) Gather(canvas->Owner(), nullptr, CanvasBatch::kNoGroup);
  }
}

void CanvasSystem::Gather(const SceneObject& object, CanvasBatch* batch, int group) {
  const Drawn drawn = DrawnOn(object);
  if (drawn.canvas && !drawn.canvas->IsActiveAndEnabled()) return;
  // The batch is null only at the root where the walk starts. A nested canvas that does not
  // override leaves its graphics to the batch above.
  if (drawn.canvas && (!batch || drawn.canvas->OverrideSorting())) {
    batch = drawn.canvas->batch.get();
    // Group numbers are indices into one batch, so the number from the old batch means nothing in
    // the new one.
    group = AddGroupsAbove(object, *batch);
  }
  if (drawn.group) group = batch->AddGroup(*drawn.group, group);
  // Added before the children are visited, so a parent is drawn behind them.
  if (drawn.graphic) batch->AddGraphic(*drawn.graphic, group);

  for (const Transform* child : object.GetTransform().Children()) {
    if (child->Owner().IsActiveInHierarchy()) Gather(child->Owner(), batch, group);
  }
}

std::span<Canvas* const> CanvasSystem::InDrawOrder() {
  using Rank = std::tuple<bool, float, int, float, size_t>;
  static std::vector<Rank> ranks;
  static std::vector<Canvas*> ordered;

  ranks.clear();
  for (size_t age = 0; age < running.size(); ++age) {
    const Canvas& canvas = *running[age];
    if (!canvas.OverrideSorting() && !canvas.IsRootCanvas()) continue;
    const Camera* camera = canvas.EventCamera();
    const Vector3 position = canvas.SortingPosition();
    const float depth = camera ? camera->depth : 0;
    // Negated so that the farthest sorts first: depths of 10 and 5 become -10 and -5.
    const float nearness = camera ? -camera->WorldToView().MultiplyPoint(position).z : 0;
    // NaN would break the order that sorting relies on.
    ranks.emplace_back(!camera, std::isnan(depth) ? 0 : depth, canvas.SortingOrder(),
                       std::isnan(nearness) ? 0 : nearness, age);
  }
  // Ages differ, so no two ranks are equal and the order is the same on each call, though the sort
  // is not stable.
  std::ranges::sort(ranks);

  ordered.clear();
  for (const Rank& rank : ranks) ordered.push_back(running[std::get<size_t>(rank)]);
  return ordered;
}

}  // namespace quarn
