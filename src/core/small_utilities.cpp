#include "src/core/small_utilities.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(RealTime, Component) {
  type.StaticProperty("time", &RealTime::Time);
  type.StaticProperty("deltaTime", &RealTime::DeltaTime);
}

// The scripts call these as they please, so each takes any arguments and ignores them.
QUARN_DESCRIBE(ConsoleBattle) {
  type.StaticMethod("Reload", [](const RestArguments&) { ConsoleBattle::Reload(); });
  type.StaticMethod("AddSingleData", [](const RestArguments& rest) {
    ConsoleBattle::AddSingleData(rest.values.empty() ? Value() : rest.values.front());
  });
  type.StaticMethod("Clear", [](const RestArguments&) { ConsoleBattle::Clear(); });
}

QUARN_DESCRIBE(DebugUILine, Component) {}

}  // namespace quarn
