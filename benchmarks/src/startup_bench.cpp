#include <array>
#include <chrono>
#include <cstdio>

#include "benchmarks/support/speed_target.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

/// Times a program from its start until it writes `mark`. Its window needs no display.
void TimeUntil(benchmark::State& state, const std::string& command, std::string_view mark) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    FILE* output = popen(("SDL_VIDEODRIVER=offscreen exec " + command + " 2>&1").c_str(), "r");
    std::chrono::duration<double> taken{};
    for (std::array<char, 256> line{}; output && fgets(line.data(), line.size(), output);) {
      if (std::string_view(line.data()).find(mark) != std::string_view::npos) taken = Clock::now() - start;
    }
    if (!output || pclose(output) != 0 || taken.count() == 0)
      return state.SkipWithError("the program has failed");
    state.SetIterationTime(taken.count());
  }
}

/// LUA_FINISH is reported as soon as the launcher has run, which the launcher's last line shows. (Without a
/// host to report to, the report is off and logs nothing.)
void StartToLuaFinish(benchmark::State& state) {
  const ScratchFolder scratch;
  PackGame({{"scripts/launcher.lua", "App.Quit() print('launched')"}}, scratch / "app");
  TimeUntil(state, ProgramPath("quarn") + " " + scratch / "app" + " --data " + scratch / "data", "launched");
}
BENCHMARK(StartToLuaFinish)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareFrame(benchmark::State& state) { TimeUntil(state, ProgramPath("bare-frame"), "drawn"); }
BENCHMARK(BareFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

const SpeedTarget kStart("Start to LUA_FINISH, against opening a GL context and drawing a frame",
                         "StartToLuaFinish", "BareFrame", 1.5);

}  // namespace
}  // namespace quarn
