#pragma once

#include "engine/reflect/value.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace quarn {

/// Seconds that the time scale does not touch.
class RealTime : public Component {
 public:
  static double Time() { return Time::unscaledTime; }
  static float DeltaTime() { return Time::unscaledDeltaTime; }
};

/// Entry points for the scripts' battle log, which accept any call and do nothing.
struct ConsoleBattle {
  static void Reload() {}
  static void AddSingleData(const Value& /*msg*/) {}
  static void Clear() {}
};

/// A marker that scenes may attach.
class DebugUILine : public Component {};

}  // namespace quarn
