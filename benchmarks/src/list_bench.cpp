/*
 * Times scrolling and filling a list at two row counts each, to show how the cost grows with the
 * rows. Both cases use the same list, whose callbacks do next to nothing, so the time is that of
 * the list itself.
 */
#include "benchmarks/support/speed_target.h"
#include "engine/base/maths.h"
#include "engine/scene/rect_transform.h"
#include "src/ui/controls/t_list.h"

namespace quarn {
namespace {

TList& MakeList() {
  auto& list = SceneObject::New("list").AddComponent<TList>();
  list.GetRectTransform().SetSizeDelta({800, 1200});
  list.itemPrefab = &SceneObject::New("row").AddComponent<TListItem>();
  list.onRenderFunc = [](Ref<TListItem>, int id) { benchmark::DoNotOptimize(id); };
  list.onMainShow = [](int id) { benchmark::DoNotOptimize(id); };
  return list;
}

void Fill(TList& list, int64_t rows) {
  list.Init();
  // The odd factor keeps the wrapped values distinct but out of step with the ids: 1 gives
  // 1103515245, 2 gives -2087936806.
  for (int id = 0; id < rows; ++id) list.AddData(id, WrappingMultiply(id, 1103515245));
  list.InitDone();
}

void ListScrollStep(benchmark::State& state) {
  const BenchEngine engine;
  TList& list = MakeList();
  Fill(list, state.range());
  const float middle = list.GetPosWithIndex(static_cast<int>(state.range() / 2));
  int step = 0;
  const auto scroll = [&] {
    // A sweep back and forth in steps of 40: the distance from the middle is 7960 at step 1, 0 at
    // step 200 and 8000 at step 400.
    list.ScrollToPos(middle - static_cast<float>(40 * std::abs(++step % 400 - 200)), 0);
  };
  // Two full sweeps, so the counted steps only revisit positions.
  for (int i = 0; i < 800; ++i) scroll();
  const AllocationCounter allocations(state);
  for (auto _ : state) scroll();
}

void ListFill(benchmark::State& state) {
  const BenchEngine engine;
  TList& list = MakeList();
  for (auto _ : state) {
    Fill(list, state.range());
    state.PauseTiming();
    // Empties the list off the clock, so each fill starts from nothing.
    list.Clear();
    state.ResumeTiming();
  }
}

BENCHMARK(ListScrollStep)->Arg(1000)->Arg(100000);
BENCHMARK(ListFill)->Arg(10000)->Arg(100000);

const SpeedTarget kScroll("A scroll step in 100,000 rows against 1,000", "ListScrollStep/100000",
                          "ListScrollStep/1000", 2);
const SpeedTarget kScrollAllocations("Allocations while scrolling", "ListScrollStep/100000", "allocations");
const SpeedTarget kFill("Filling 100,000 rows against 10,000", "ListFill/100000", "ListFill/10000", 15);

}  // namespace
}  // namespace quarn
