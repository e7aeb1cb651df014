/*
 * Times the drawing of a steady scene of 400 objects that share one mesh and one material.
 * Everything is built once, three frames are drawn, and the same frame is then repeated under an
 * allocation counter.
 */
#include "benchmarks/support/speed_target.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"

namespace quarn {
namespace {

/// On a small screen, so that the time is that of the draw calls and not of filling pixels.
void DrawModels(benchmark::State& state) {
  BenchEngine engine;
  Screen::SetResolution(90, 160);
  SceneObject::New("eye").AddComponent<Camera>();
  auto& material = Create<Material>(Shader::Find("Lit/Model"));
  auto& mesh = Create<Mesh>();
  MeshShape().AddTo(mesh.geometry);
  for (int i = 0; i < 400; ++i) {
    SceneObject& model = SceneObject::New("model");
    // Because 20 and 23 share no factor, no position repeats within 460 models: model 23 stands at
    // (-7, -11).
    model.GetTransform().SetPosition({static_cast<float>(i % 20 - 10), static_cast<float>(i % 23 - 11), 50});
    model.AddComponent<MeshFilter>().mesh = &mesh;
    model.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
  }
  const auto drawFrame = [&] {
    SceneDrawer::RequestFrame();
    engine.Frame();
  };
  // These come before the counter, so allocations of the first frames are not charged to the
  // steady ones.
  for (int warming = 0; warming < 3; ++warming) drawFrame();

  const AllocationCounter allocations(state);
  for (auto _ : state) drawFrame();
}

BENCHMARK(DrawModels);

const SpeedTarget kSteadyFrame("Drawing 400 unchanged models allocates nothing", "DrawModels", "allocations");

}  // namespace
}  // namespace quarn
