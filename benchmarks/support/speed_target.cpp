#include "benchmarks/support/speed_target.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <ranges>
#include <set>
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

using Run = benchmark::BenchmarkReporter::Run;

/// The name that targets give, "ListFill/10000", without the library's suffixes such as "/manual_time".
std::string NameOf(const Run& run) {
  return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
}

double Seconds(const Run& run) { return run.real_accumulated_time / static_cast<double>(run.iterations); }

/// The two sides of a ratio are timed in turns, in slices this short, so that the machine's drift over
/// seconds lands on both alike and cancels in the ratio of each pair.
constexpr double kSliceSeconds = 0.05;
/// Pairs of slices are taken for this long, and at least `kFewestPairs` of them.
constexpr std::chrono::seconds kPairingTime{6};
constexpr size_t kFewestPairs = 5;
constexpr size_t kMostPairs = 60;

/// Keeps the runs of one call of the library's runner, and prints nothing.
class SliceReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) runs.push_back(run);
    }
  }

  std::vector<Run> runs;
};

/// Sets the library's flags for slices: one short run each, and no file, which each call would write anew.
void TimeInSlices() {
  std::string flags[] = {"quarn-bench", fmt::format("--benchmark_min_time={}", kSliceSeconds),
                         "--benchmark_repetitions=1", "--benchmark_enable_random_interleaving=false",
                         "--benchmark_out="};
  std::vector<char*> argv;
  for (std::string& flag : flags) argv.push_back(flag.data());
  int argc = static_cast<int>(argv.size());
  benchmark::Initialize(&argc, argv.data());
}

/// The time of one iteration of the benchmark `name` in one slice (the fastest of its runs where it asks for
/// several), or 0 if it failed.
double TimeSlice(const std::string& name) {
  std::string pattern = "^";
  for (const char c : name) {
    if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  SliceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter, pattern + "(/|$)");
  double fastest = 0;
  for (const Run& run : reporter.runs) {
    if (NameOf(run) == name && (fastest == 0 || Seconds(run) < fastest)) fastest = Seconds(run);
  }
  return fastest;
}

/// The ratio of `measured` to `yardstick` in each pair of slices, sorted; empty if either failed.
std::vector<double> PairRatios(const std::string& measured, const std::string& yardstick) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::vector<double> ratios;
  while (ratios.size() < kMostPairs &&
         (ratios.size() < kFewestPairs || Clock::now() - start < kPairingTime)) {
    // Each pair begins with the other side, so that a steady drift favours neither.
    double times[2] = {};
    for (const int side : ratios.size() % 2 == 0 ? std::array{0, 1} : std::array{1, 0})
      times[side] = TimeSlice(side == 0 ? measured : yardstick);
    if (times[0] == 0 || times[1] == 0) return {};
    ratios.push_back(times[0] / times[1]);
  }
  std::ranges::sort(ratios);
  return ratios;
}

/// Of sorted `values`, between their neighbours.
double Quantile(const std::vector<double>& values, double fraction) {
  const double at = fraction * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(at);
  const double above = values[std::min(below + 1, values.size() - 1)];
  return values[below] + (at - static_cast<double>(below)) * (above - values[below]);
}

/// A target's figure, and the spread of a ratio.
struct Figure {
  double value = 0;
  std::string spread;
};

/// Prints each benchmark's fastest run, which is the one that other load disturbed least, and keeps them all.
/// A count is the largest of its runs: the fastest may be one in which what it counts did not happen. The
/// targets' ratios are timed afresh, in slices.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    if (reports.front().run_type == Run::RT_Iteration)
      ConsoleReporter::ReportRuns({*std::ranges::min_element(reports, {}, Seconds)});
    for (const Run& run : reports) {
      if (run.run_type != Run::RT_Iteration) continue;
      if (run.error_occurred) {
        failed.insert(NameOf(run));
      } else {
        runs[NameOf(run)].push_back(run);
      }
    }
  }

  /// A ratio is the median of those of the pairs, and its spread the middle half of them. A target is left
  /// out when the filter left out a side of it, unless the other side failed. Answers whether every target
  /// that is shown was met.
  bool PrintTargets() const {
    TimeInSlices();
    bool isEveryTargetMet = true;
    fmt::print("\n{:<88} {:>6} {:>11} {:>7}  {}\n", "Target", "ratio", "spread", "at most", "verdict");
    for (const Target& target : Targets()) {
      std::vector<std::string> sides = {target.measured};
      if (target.counter.empty()) sides.push_back(target.yardstick);
      const auto hasFailed = [&](const std::string& side) { return failed.contains(side); };
      const auto hasRun = [&](const std::string& side) { return runs.contains(side); };
      const bool canBeTimed = std::ranges::none_of(sides, hasFailed);
      if (canBeTimed && !std::ranges::all_of(sides, hasRun)) continue;
      const std::optional<Figure> figure = canBeTimed ? FigureOf(target) : std::nullopt;
      if (figure) {
        const bool isMet = figure->value <= target.limit;
        fmt::print("{:<88} {:>6.2f} {:>11} {:>7.2f}  {}\n", target.what, figure->value, figure->spread,
                   target.limit, isMet ? "met" : "MISSED");
        isEveryTargetMet = isEveryTargetMet && isMet;
      } else {
        fmt::print("{:<88} {:>6} {:>11} {:>7.2f}  FAILED\n", target.what, "", "", target.limit);
        isEveryTargetMet = false;
      }
      std::fflush(stdout);
    }
    return isEveryTargetMet;
  }

 private:
  /// None when a slice of either side fails.
  std::optional<Figure> FigureOf(const Target& target) const {
    if (!target.counter.empty()) {
      const auto counts = runs.at(target.measured) | std::views::transform([&](const Run& run) {
                            return run.counters.at(target.counter).value;
                          });
      return Figure{std::ranges::max(counts)};
    }
    const std::vector<double> ratios = PairRatios(target.measured, target.yardstick);
    if (ratios.empty()) return std::nullopt;
    return Figure{Quantile(ratios, 0.5),
                  fmt::format("{:.2f}-{:.2f}", Quantile(ratios, 0.25), Quantile(ratios, 0.75))};
  }

  std::map<std::string, std::vector<Run>> runs;
  /// The benchmarks that errored in a run of the listing.
  std::set<std::string> failed;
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

BenchEngine::BenchEngine() : host(ScratchOptions(scratch)) {}

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  TargetReporter reporter;
  if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) {
    // Most often a typo, or a filter that does not compile; an empty table would read as a pass.
    fmt::print(stderr, "quarn-bench: no benchmark matches the filter \"{}\"\n",
               benchmark::GetBenchmarkFilter());
    benchmark::Shutdown();
    return 2;
  }
  const bool isEveryTargetMet = reporter.PrintTargets();
  benchmark::Shutdown();
  return isEveryTargetMet ? 0 : 1;
}

}  // namespace quarn
