#include "benchmarks/support/speed_target.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quarn {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// Takes `seconds` an iteration by its own clock, so that its ratios are exact.
void Lasting(benchmark::State& state, double seconds) {
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["left"] = 0;
}

void Failing(benchmark::State& state) { state.SkipWithError("the yardstick failed"); }

/// Fills a cache in its first run, which is also its slowest, as real work may.
void FillingOnce(benchmark::State& state) {
  static bool isFilled = false;
  for (auto _ : state) state.SetIterationTime(isFilled ? 0.001 : 0.002);
  state.counters["fills"] = isFilled ? 0 : 1;
  isFilled = true;
}

BENCHMARK_CAPTURE(Lasting, Short, 0.001)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(Lasting, Twice, 0.002)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(Lasting, FourTimes, 0.004)->UseManualTime()->Iterations(10);
BENCHMARK(Failing);
BENCHMARK(FillingOnce)->UseManualTime()->Iterations(1)->Repetitions(3);

const SpeedTarget kTwice("Twice as long", "Lasting/Twice", "Lasting/Short", 3);
const SpeedTarget kFourTimes("Four times as long", "Lasting/FourTimes", "Lasting/Short", 3);
const SpeedTarget kLeft("Nothing left", "Lasting/Short", "left");
const SpeedTarget kAgainstFailing("Against one that fails", "Lasting/Short", "Failing", 3);
const SpeedTarget kFailingLeft("Nothing left by one that fails", "Failing", "left");
const SpeedTarget kFills("Nothing filled", "FillingOnce", "fills");

/// Ends the process as quarn-bench would with the benchmarks that `filter` selects. The listing and the
/// table go to standard error, which an exit test reads.
[[noreturn]] void Bench(const std::string& filter) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  std::string arguments[] = {"quarn-bench", "--benchmark_filter=" + filter};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::exit(RunBenchmarks(static_cast<int>(argv.size()) - 1, argv.data()));
}

/// The line of the target `what`, from its figures to its verdict.
testing::Matcher<const std::string&> Line(const std::string& what, const std::string& rest) {
  return ContainsRegex("\n" + what + " +" + rest + "\n");
}

// Each case runs in a process of its own, which keeps the library's flags and the benchmarks' statics from
// the next.
TEST(SpeedTargetTest, AFailedBenchmarkFailsItsTargetsAndTheRun) {
  EXPECT_EXIT(Bench("^(Lasting/Short/|Failing)"), testing::ExitedWithCode(1),
              AllOf(Line("Against one that fails", "3\\.00  FAILED"),
                    Line("Nothing left by one that fails", "0\\.00  FAILED"),
                    Line("Nothing left", "0\\.00 +0\\.00  met")));
  // The target's other side is not needed to see that it cannot be timed.
  EXPECT_EXIT(Bench("^Failing"), testing::ExitedWithCode(1),
              Line("Against one that fails", "3\\.00  FAILED"));
}

// A filter that selects nothing is a mistake in the command, like an unknown flag, and leaves no table.
TEST(SpeedTargetTest, AFilterThatSelectsNothingIsABadArgument) {
  for (const std::string filter : {"^Lasting/Typo", "(Lasting"}) {
    EXPECT_EXIT(Bench(filter), testing::ExitedWithCode(2),
                AllOf(HasSubstr("\nquarn-bench: no benchmark matches the filter \"" + filter + "\"\n"),
                      Not(HasSubstr("verdict"))))
        << filter;
  }
}

TEST(SpeedTargetTest, ATargetThatRanIsMetOrMissed) {
  EXPECT_EXIT(Bench("^Lasting/(Short|Twice)/"), testing::ExitedWithCode(0),
              AllOf(Line("Twice as long", "2\\.00 +2\\.00-2\\.00 +3\\.00  met"),
                    Line("Nothing left", "0\\.00 +0\\.00  met"), Not(ContainsRegex("Four times|fails"))));
  EXPECT_EXIT(Bench("^Lasting/(Short|FourTimes)/"), testing::ExitedWithCode(1),
              Line("Four times as long", "4\\.00 +4\\.00-4\\.00 +3\\.00  MISSED"));
}

TEST(SpeedTargetTest, ACountIsTheLargestOfItsRuns) {
  EXPECT_EXIT(Bench("^FillingOnce"), testing::ExitedWithCode(1),
              Line("Nothing filled", "1\\.00 +0\\.00  MISSED"));
}

}  // namespace
}  // namespace quarn
