/*
 * Measures what a canvas with many images costs per frame when nothing changes, when the parent
 * moves, when one image is switched and when all are refilled. Each benchmark builds a BusyScreen
 * and passes Measure a change to make before each frame. Measure reports counters beside the time,
 * and the table at the end sets targets on them by name.
 */
#include <vector>

#include "benchmarks/support/speed_target.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace quarn {
namespace {

constexpr int kGraphicCount = 2000;

/// One panel full of images. The timed frames go as far as the list of draw calls.
class BusyScreen {
 public:
  BusyScreen() {
    panel.SetParent(&SceneObject::New("ui").AddComponent<Canvas>().GetTransform(), false);
    for (int i = 0; i < kGraphicCount; ++i) {
      images.push_back(&SceneObject::New("image").AddComponent<Image>());
      images.back()->GetRectTransform().SetSizeDelta({4, 4});
      images.back()->GetTransform().SetParent(&panel, false);
    }
  }

  /// Times frames that each follow a call of `change`, once the first few have warmed every list.
  template <class Change>
  void Measure(benchmark::State& state, Change change) {
    int frame = 0;
    const auto step = [&] {
      // The change comes before the frame, so its cost falls into that frame. The count runs on
      // from the warm-up, and the first timed frame is number 4.
      change(frame++);
      engine.Frame();
      queue.Collect(nullptr);
    };
    while (frame < 4) step();

    const uint64_t fills = Fills();
    // Drawing once before the baselines are read keeps the first upload out of the counts.
    SceneDrawer::DrawNow();
    const int64_t uploaded = RenderStats::verticesUploaded;
    const int64_t calls = RenderStats::drawCalls;
    {
      // The block ends the allocation count before the closing draw, whose allocations are not
      // part of a frame.
      const AllocationCounter allocations(state);
      for (auto _ : state) step();
    }
    SceneDrawer::DrawNow();
    state.counters["fills"] = static_cast<double>(Fills() - fills);
    state.counters["uploads"] = static_cast<double>(RenderStats::verticesUploaded - uploaded);
    // The closing draw needs at least one call, which is subtracted: 1 call gives 0 and 3 calls
    // give 2.
    state.counters["extraCalls"] = static_cast<double>(RenderStats::drawCalls - calls - 1);
  }

  // Members are built in this order, and the engine must exist before the panel and images are
  // created in its scene.
  BenchEngine engine;
  RectTransform& panel = SceneObject::New("panel").AddComponent<RectTransform>();
  std::vector<Image*> images;

 private:
  uint64_t Fills() const {
    uint64_t fills = 0;
    for (const Image* image : images) fills += image->MeshVersion();
    return fills;
  }

  DrawQueue queue;
};

void CanvasUnchanged(benchmark::State& state) {
  BusyScreen().Measure(state, [](int) {});
}

void CanvasPanned(benchmark::State& state) {
  BusyScreen screen;
  screen.Measure(state, [&](int frame) {
    // The remainder runs from 0 to 8 and back to 0, so the position differs from the last one in
    // each frame.
    screen.panel.SetAnchoredPosition({static_cast<float>(frame % 9), 0});
  });
}

void CanvasRowSwitched(benchmark::State& state) {
  BusyScreen screen;
  screen.Measure(state, [&](int frame) { screen.images.front()->Owner().SetActive(frame % 2 == 0); });
}

void CanvasRefilled(benchmark::State& state) {
  BusyScreen screen;
  screen.Measure(state, [&](int) {
    for (Image* image : screen.images) image->SetVerticesDirty();
  });
}

BENCHMARK(CanvasUnchanged);
BENCHMARK(CanvasPanned);
BENCHMARK(CanvasRowSwitched);
BENCHMARK(CanvasRefilled);

// The second and third strings must match a registered benchmark and one of its counters.
const SpeedTarget kTargets[] = {
    {"An unchanged screen of 2,000 graphics: meshes rebuilt", "CanvasUnchanged", "fills"},
    {"An unchanged screen of 2,000 graphics: vertices uploaded", "CanvasUnchanged", "uploads"},
    {"An unchanged screen of 2,000 graphics: allocations", "CanvasUnchanged", "allocations"},
    {"2,000 graphics of one material and texture: further draw calls", "CanvasUnchanged", "extraCalls"},
    {"Moving the parent of 2,000 graphics: meshes rebuilt", "CanvasPanned", "fills"},
    {"Moving the parent of 2,000 graphics: allocations", "CanvasPanned", "allocations"},
    {"Switching a graphic on and off: allocations", "CanvasRowSwitched", "allocations"},
};

}  // namespace
}  // namespace quarn
