#include "benchmarks/support/speed_target.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "engine/base/files.h"

namespace quarn {
namespace {

struct Target {
  std::string what;
  std::string measured;
  std::string yardstick;
  std::string counter;
  double limit = 0;
};

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

thread_local uint64_t allocations = 0;

/// Prints and keeps each benchmark's fastest run, which is the one that other load disturbed least.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    if (reports.front().run_type == Run::RT_Iteration)
      ConsoleReporter::ReportRuns({*std::ranges::min_element(reports, {}, Seconds)});
    for (const Run& run : reports) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const auto [known, isNew] = runs.emplace(name, run);
      if (Seconds(run) < Seconds(known->second)) known->second = run;
    }
  }

  void PrintTargets() const {
    fmt::print("\n{:<88} {:>9} {:>8}\n", "Target", "measured", "at most");
    for (const Target& target : Targets()) {
      if (!runs.contains(target.measured) || (target.counter.empty() && !runs.contains(target.yardstick)))
        continue;
      const Run& run = runs.at(target.measured);
      const double figure = target.counter.empty() ? Seconds(run) / Seconds(runs.at(target.yardstick))
                                                   : run.counters.at(target.counter).value;
      fmt::print("{:<88} {:>9.2f} {:>8.2f}  {}\n", target.what, figure, target.limit,
                 figure <= target.limit ? "met" : "MISSED");
    }
  }

 private:
  static double Seconds(const Run& run) {
    return run.real_accumulated_time / static_cast<double>(run.iterations);
  }

  std::map<std::string, Run> runs;
};

HostOptions ScratchOptions(const ScratchFolder& scratch) {
  CreateFolder(scratch / "app");
  return {
      .appFolder = scratch / "app", .dataFolder = scratch / "data", .isHeadless = true, .step = 1.0f / 60};
}

}  // namespace

SpeedTarget::SpeedTarget(std::string what, std::string measured, std::string yardstick, double limit) {
  Targets().push_back({std::move(what), std::move(measured), std::move(yardstick), "", limit});
}

SpeedTarget::SpeedTarget(std::string what, std::string measured, std::string counter) {
  Targets().push_back({std::move(what), std::move(measured), "", std::move(counter)});
}

AllocationCounter::AllocationCounter(benchmark::State& state) : state(state), start(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocations - start);
  state.counters["allocations"] = count;
}

BenchEngine::BenchEngine() : host(ScratchOptions(scratch)) {}

}  // namespace quarn

void* operator new(size_t size) {
  ++quarn::allocations;
  if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}

// Never inlined, or GCC takes the pairing of `new` with `free` for a mistake.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  quarn::TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTargets();
  benchmark::Shutdown();
}
