/*
 * Gathers the draw calls of one frame's view and puts them in drawing order. `Collect` walks the
 * list of running drawables, which `OnEnable` and `OnDisable` maintain, and lets each submit
 * through `BeginGroup` and `Add`. Calls stay in one flat list, and groups hold ranges of it, so
 * sorting moves only the groups.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/camera.h"

namespace quarn {
namespace {

constexpr int kLastOpaqueQueue = 2500;

}  // namespace

void DrawQueue::BeginGroup(int sortingOrder, Vector3 worldPosition, int renderQueue) {
  const bool isTransparent = renderQueue > kLastOpaqueQueue;
  float distance = camera ? worldToView.MultiplyPoint(worldPosition).z : 0;
  // NaN has no place in an order.
  if (std::isnan(distance)) distance = 0;
  // A transparent group's distance is negated so that an ascending sort puts far before near:
  // distances 5 and 9 give -5 and -9, and 9 is drawn first.
  groups.push_back(
      {isTransparent, sortingOrder, renderQueue, isTransparent ? -distance : distance, calls.size()});
}

void DrawQueue::Add(const DrawCall& call) {
  if (groups.empty()) BeginGroup(0, call.localToWorld.Translation());
  calls.push_back(call);
  ++groups.back().callCount;
}

void DrawQueue::Collect(const Camera* viewer) {
  camera = viewer;
  if (camera) worldToView = camera->WorldToView();
  groups.clear();
  calls.clear();
  for (Drawable* drawable = Drawable::oldest; drawable; drawable = drawable->newer) {
    Guarded([&] { drawable->Submit(*this); });
  }
  std::ranges::sort(groups);
}

void Drawable::OnEnable() {
  older = std::exchange(newest, this);
  (older ? older->newer : oldest) = this;
}

void Drawable::OnDisable() {
  // An override of OnEnable may have failed before it came to the one here.
  if (!older && oldest != this) return;
  (older ? older->newer : oldest) = newer;
  (newer ? newer->older : newest) = older;
  // With both links null, a second `OnDisable` finds nothing to unlink.
  older = newer = nullptr;
}

}  // namespace quarn
