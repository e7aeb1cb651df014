/*
 * Compares the engine's frame loop over many components with bare virtual calls and with an empty
 * scene. RunFrames does the timing for the engine cases, while PlainVirtualCalls gives the
 * baseline without the loop. The targets refer to the benchmarks by their registered names.
 */
#include "benchmarks/support/speed_target.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

constexpr int kComponents = 10'000;

class Ticker : public Component {
 public:
  // Does as little as possible, so the time measured is mostly that of the calls.
  void Update() override { ++ticks; }

 private:
  uint32_t ticks = 0;
};

class Idler : public Component {};

template <class T>
std::vector<Component*> Populate() {
  std::vector<Component*> components(kComponents);
  for (Component*& component : components) component = &SceneObject::New("o").AddComponent<T>();
  return components;
}

void RunFrames(benchmark::State& state, BenchEngine& engine) {
  // One frame runs before counting starts, so what only the first frame does is left out of the
  // times and allocations.
  engine.Frame();
  const AllocationCounter allocations(state);
  for (auto _ : state) engine.Frame();
}

void PlainVirtualCalls(benchmark::State& state) {
  const BenchEngine engine;
  const std::vector<Component*> components = Populate<Ticker>();
  for (auto _ : state) {
    for (Component* component : components) component->Update();
  }
}

void EmptyFrame(benchmark::State& state) {
  BenchEngine engine;
  RunFrames(state, engine);
}

template <class T>
void FrameOf(benchmark::State& state) {
  BenchEngine engine;
  // The returned pointers are not needed, as the engine's frames reach the components through the
  // scene.
  Populate<T>();
  RunFrames(state, engine);
}

BENCHMARK(PlainVirtualCalls);
BENCHMARK(EmptyFrame);
BENCHMARK(FrameOf<Ticker>);
BENCHMARK(FrameOf<Idler>);

const SpeedTarget kUpdating("A frame of 10,000 updates against plain virtual calls", "FrameOf<Ticker>",
                            "PlainVirtualCalls", 3);
const SpeedTarget kIdle("A frame with 10,000 idle components against an empty one (1, and noise)",
                        "FrameOf<Idler>", "EmptyFrame", 1.2);
const SpeedTarget kSteady("Allocations in steady frames", "FrameOf<Ticker>", "allocations");

}  // namespace

QUARN_DESCRIBE(Ticker, Component) {}
QUARN_DESCRIBE(Idler, Component) {}

}  // namespace quarn
