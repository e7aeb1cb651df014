/*
 * Compares frames in which a map of 2,200 children only moves with frames in which its graphics
 * are also marked for rebuilding. Both run the same function, and a flag adds the marking. The
 * mesh versions, summed before and after the loop, give the number of rebuilds.
 */
#include <algorithm>

#include "benchmarks/support/speed_target.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "src/presentation/map/map_input_manager.h"
#include "src/presentation/map/map_roads.h"
#include "src/ui/core/tx_image.h"

namespace quarn {
namespace {

template <class T>
T& AddChild(Component& parent) {
  SceneObject& object = SceneObject::New("child");
  object.GetTransform().SetParent(&parent.GetTransform(), false);
  return object.AddComponent<T>();
}

void MapFrame(benchmark::State& state, bool rebuildsAll) {
  BenchEngine engine;
  auto& map = AddChild<MapInputManager>(SceneObject::New("canvas").AddComponent<Canvas>());
  map.GetRectTransform().SetSizeDelta({8000, 8000});
  for (int i = 0; i < 2000; ++i) AddChild<TXImage>(map);
  for (int i = 0; i < 200; ++i) AddChild<MapRoadBezier>(map).p4 = {500, 300, 0};
  // Gathered once, so that neither the counting nor the marking searches the tree during the run.
  const std::vector<Graphic*> graphics = map.Owner().GetComponentsInChildren<Graphic>();

  const auto countFills = [&] {
    double fills = 0;
    for (const Graphic* graphic : graphics) fills += graphic->MeshVersion();
    return fills;
  };
  int step = 0;
  const auto pan = [&] {
    // The position differs from one frame to the next, also where it wraps: x runs from -1 to
    // -3999, then 0, then -1 again.
    map.SafeSetMapPos({-static_cast<float>(++step % 4000), -100});
    if (rebuildsAll) std::ranges::for_each(graphics, &Graphic::SetVerticesDirty);
    engine.Frame();
  };
  // Builds the meshes before the first sum is taken.
  pan();
  pan();
  const double fillsBefore = countFills();
  {
    // The block ends the counter's life before the fills are summed.
    const AllocationCounter allocations(state);
    for (auto _ : state) pan();
  }
  state.counters["fills"] = countFills() - fillsBefore;
}

BENCHMARK_CAPTURE(MapFrame, Panning, false);
BENCHMARK_CAPTURE(MapFrame, Rebuilding, true);

const SpeedTarget kPan("A frame of panning the map against one that rebuilds its meshes", "MapFrame/Panning",
                       "MapFrame/Rebuilding", 0.5);
const SpeedTarget kFills("Meshes rebuilt while panning", "MapFrame/Panning", "fills");
const SpeedTarget kAllocations("Allocations while panning", "MapFrame/Panning", "allocations");

}  // namespace
}  // namespace quarn
