#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/device/host.h"
#include "tests/support/scratch_folder.h"

namespace quarn {

/// A line of the table that ./bench ends with. Declare one at namespace scope, beside its benchmarks, which
/// it names as Google Benchmark does: "ListFill/10000".
struct SpeedTarget {
  /// The time of `measured` is to be at most `limit` times that of `yardstick`. The two are timed in turns,
  /// in short slices, and the ratio is the median of those of the pairs.
  SpeedTarget(std::string what, std::string measured, std::string yardstick, double limit);

  /// The counter of `measured` is to be 0 in every run.
  SpeedTarget(std::string what, std::string measured, std::string counter);
};

/// What quarn-bench does: runs the benchmarks that the arguments select, lists them, and ends with the table
/// of the targets among them. A target whose benchmark or yardstick errored reads FAILED. Gives 2 for bad
/// arguments, among them a filter that selects no benchmark, 1 when a target is missed or failed, else 0.
int RunBenchmarks(int argc, char** argv);

/// Counts the heap allocations of the calling thread for one scope, into the counter "allocations".
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();

 private:
  benchmark::State& state;
  uint64_t start;
};

/// The engine, headless and with a fixed step, on an empty scene and scratch folders ("app" and "data").
class BenchEngine {
 public:
  BenchEngine();

  void Frame() { host.Step(1.0f / 60); }

  const ScratchFolder scratch;

 private:
  Host host;
};

}  // namespace quarn
