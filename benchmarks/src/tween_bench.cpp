/*
 * Measures frames in which 5,000 images are being scaled, once by a component on each and once by
 * the engine's tweens. The function that starts the animation is passed in, so the scene and the
 * counting are the same for both. Allocations are counted during the loop, and rebuilt meshes as
 * the difference of two sums.
 */
#include "benchmarks/support/speed_target.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "src/ui/animation/transform_animations.h"

namespace quarn {
namespace {

constexpr int kTweens = 5'000;

void StartComponent(SceneObject& object) {
  auto& scale = object.AddComponent<ScaleAnimation>();
  // Set before `Play`, so that the animation repeats and is still running in later frames.
  scale.isLoop = true;
  scale.Play();
}

void StartEngineTween(SceneObject& object) { Tween::Scale(object.GetTransform(), kUnitScale * 2, 1e6f); }

void ScaleTweens(benchmark::State& state, void (*start)(SceneObject&)) {
  BenchEngine engine;
  Transform& canvas = SceneObject::New("canvas").AddComponent<Canvas>().GetTransform();
  std::vector<const Image*> images(kTweens);
  for (const Image*& image : images) {
    SceneObject& object = SceneObject::New("icon");
    object.GetTransform().SetParent(&canvas, false);
    image = &object.AddComponent<Image>();
    start(object);
  }
  const auto meshFills = [&] {
    double fills = 0;
    // One rebuild of every mesh would add 5,000 to this sum.
    for (const Image* image : images) fills += image->MeshVersion();
    return fills;
  };

  // Lets the meshes be built for the first time before the counting begins.
  engine.Frame();
  const double fillsBefore = meshFills();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) engine.Frame();
  }
  state.counters["rebuilds"] = meshFills() - fillsBefore;
}

BENCHMARK_CAPTURE(ScaleTweens, components, &StartComponent);
BENCHMARK_CAPTURE(ScaleTweens, engine, &StartEngineTween);

const SpeedTarget kAllocations("Allocations of 5,000 scale animations", "ScaleTweens/components",
                               "allocations");
const SpeedTarget kRebuilds("Meshes rebuilt by 5,000 scale animations", "ScaleTweens/components", "rebuilds");
const SpeedTarget kEngineAllocations("Allocations of 5,000 engine tweens", "ScaleTweens/engine",
                                     "allocations");
const SpeedTarget kEngineRebuilds("Meshes rebuilt by 5,000 engine tweens", "ScaleTweens/engine", "rebuilds");

}  // namespace
}  // namespace quarn
