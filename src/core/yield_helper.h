#pragma once

#include "src/core/sington_mng.h"

namespace quarn {

/// Runs timed routines for code that has no component of its own. A restart drops them without a word.
class YieldHelper : public Component, public ISington {
 public:
  static YieldHelper& Instance() { return SingtonMng::GetMono<YieldHelper>(); }

  static RoutineHandle StartYield(Routine routine) { return Instance().StartRoutine(std::move(routine)); }
  static void StopYield(const RoutineHandle& routine) { StopRoutine(routine); }
};

}  // namespace quarn
