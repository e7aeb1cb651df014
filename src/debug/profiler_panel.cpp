#include "src/debug/profiler_panel.h"

#include <fmt/core.h>

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "src/debug/memory_counters.h"

namespace quarn {

namespace {

float Megabytes(size_t bytes) { return static_cast<float>(bytes) / (1 << 20); }

std::string ToText(const MemoryCounters& counters) {
  return fmt::format(
      "TotalAllocatedMemory:{:.7g}MB\nTotalReservedMemory:{:.7g}MB\nTotalUnusedReservedMemory:{:.7g}MB\n"
      "ScriptHeapSize:{:.7g}MB\nScriptUsedSize:{:.7g}MB",
      Megabytes(counters.totalAllocated), Megabytes(counters.totalReserved),
      Megabytes(counters.totalUnusedReserved), Megabytes(counters.scriptHeapSize),
      Megabytes(counters.scriptHeapUsed));
}

}  // namespace

QUARN_DESCRIBE(ProfilerPanel, Component) {
  type.Field("memory", &ProfilerPanel::memory, ScriptsRead);
  type.Field("framerate", &ProfilerPanel::framerate, ScriptsRead);
  type.Field("updateInterval", &ProfilerPanel::updateInterval, Authored | Scripts);
}

void ProfilerPanel::Update() {
  CountFrame();
  memory = ToText(MemoryCounters::Read());
  labels.Show(fmt::format("fps:{}\n{}", framerate.value_or(""), memory));
}

void ProfilerPanel::CountFrame() {
  // A frame in which the game's time stands still has no rate, and would spoil the average.
  if (Time::deltaTime <= 0) return;
  timeleft -= Time::deltaTime;
  accum += Time::Scale() / Time::deltaTime;
  ++frames;
  if (timeleft > 0) return;
  framerate = std::to_string(RoundToInt(accum / static_cast<float>(frames)));
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace quarn
