#include "benchmarks/support/speed_target.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

/// Both programs draw into a window that needs no display.
void TimeProgram(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    const ProgramResult result = RunCommand("SDL_VIDEODRIVER=offscreen " + command);
    if (result.exitCode != 0) return state.SkipWithError(result.err.c_str());
  }
}

/// The whole process, so also the drawing of the frame that reports "LUA_FINISH", and the exit.
void StartToLuaFinish(benchmark::State& state) {
  const ScratchFolder scratch;
  PackGame({{"scripts/launcher.lua", "App.Quit()"}}, scratch / "app");
  TimeProgram(state, "quarn " + scratch / "app" + " --data " + scratch / "data");
}
BENCHMARK(StartToLuaFinish)->UseRealTime()->Unit(benchmark::kMillisecond);

void BareFrame(benchmark::State& state) { TimeProgram(state, "bare-frame"); }
BENCHMARK(BareFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

const SpeedTarget kStart("Start to LUA_FINISH, against opening a GL context and drawing a frame",
                         "StartToLuaFinish", "BareFrame", 1.5);

}  // namespace
}  // namespace quarn
