/*
 * Reports calls, looks up their answers in the settings and runs delayed actions. `After` files an
 * action under its due time, and a task in the Messages phase runs those that have come due.
 */
#include "engine/device/desktop/stand_in.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/assets/settings.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/json.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

std::multimap<double, Callback<void()>> timeline;

const FrameTask kRunDueActions(FramePhase::Messages, [] {
  // The comparison is strict: an action queued at time 5 with no delay waits until the clock has
  // passed 5. So an action that queues another cannot keep this loop going within one frame.
  while (!timeline.empty() && timeline.begin()->first < Time::unscaledTime) {
    // Taken out of the map before it runs, so it may queue further actions, and is not run again
    // if it fails.
    Guarded(timeline.extract(timeline.begin()).mapped());
  }
});

const FrameTask kDropActions(FramePhase::Shutdown, [] { timeline.clear(); });

}  // namespace

void StandIn::Receive(std::string_view method, std::span<const Value> arguments) {
  if (onCall) {
    std::vector<std::string> texts;
    // An argument that has a type is shown only as "proxy"; the others are written as JSON.
    for (const Value& argument : arguments)
      texts.push_back(argument.GetType() ? "proxy" : WriteJson(argument));
    onCall(fmt::format("{}({})", method, fmt::join(texts, ", ")));
  }
  // Checked after `onCall`, so failing calls are reported too.
  if (Lists("failingCalls", method)) throw Error("the Android side has thrown an exception in {}", method);
}

const Value& StandIn::Answer(std::string_view key) { return Settings::Current().device[key]; }

bool StandIn::Lists(std::string_view key, std::string_view item) {
  return std::ranges::any_of(Answer(key).AsList(),
                             [&](const Value& listed) { return listed.AsString() == item; });
}

void StandIn::After(double seconds, Callback<void()> action) {
  // A negative delay counts as zero.
  timeline.emplace(Time::unscaledTime + std::max(0.0, seconds), std::move(action));
}

}  // namespace quarn
