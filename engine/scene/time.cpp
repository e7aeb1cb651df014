/*
 * Steps the clock's readings once per `Advance` and holds the time scale that the next step will
 * use.
 */
#include "engine/scene/time.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

float timeScale = 1;

}  // namespace

QUARN_DESCRIBE(Time) {
  type.StaticField("time", &Time::time, ScriptsRead);
  type.StaticField("deltaTime", &Time::deltaTime, ScriptsRead);
  type.StaticField("unscaledTime", &Time::unscaledTime, ScriptsRead);
  type.StaticField("unscaledDeltaTime", &Time::unscaledDeltaTime, ScriptsRead);
  type.StaticField("frameCount", &Time::frameCount, ScriptsRead);
  type.StaticProperty("timeScale", &Time::Scale, &Time::SetScale);
}

float Time::Scale() { return timeScale; }

void Time::SetScale(float scale) {
  // NaN would pass the comparison alone. Zero is allowed and halts game time while real time runs
  // on.
  if (!std::isfinite(scale) || scale < 0) throw Error("the time scale cannot be {}", scale);
  timeScale = scale;
}

void Time::Advance(float realDelta) {
  frameCount = WrappingAdd(frameCount, 1);
  unscaledDeltaTime = realDelta;
  unscaledTime += realDelta;
  // With a real delta of 0.02 and a scale of 0.5, game time gains 0.01 and unscaled time 0.02.
  deltaTime = realDelta * timeScale;
  time += deltaTime;
}

}  // namespace quarn
