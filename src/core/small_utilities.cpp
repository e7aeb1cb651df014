#include "src/core/small_utilities.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(RealTime, Component) {
  type.StaticProperty("time", &RealTime::Time);
  type.StaticProperty("deltaTime", &RealTime::DeltaTime);
}

QUARN_DESCRIBE(ConsoleBattle) {
  type.StaticMethod("Reload", &ConsoleBattle::Reload);
  type.StaticMethod("AddSingleData", &ConsoleBattle::AddSingleData);
  type.StaticMethod("Clear", &ConsoleBattle::Clear);
}

QUARN_DESCRIBE(DebugUILine, Component) {}

}  // namespace quarn
