#include "engine/scene/routine.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace quarn {

/// A started routine together with the routines that it is awaiting.
struct detail::RunningRoutine {
  explicit RunningRoutine(Routine routine) : root(std::move(routine)) { Push(root.coroutine); }

  void Push(Routine::Coroutine coroutine) {
    coroutine.promise().running = this;
    calls.push_back(coroutine);
  }

  /// Runs to the next wait, if the present one is over.
  void Advance() {
    Guarded([this] {
      const ScopedValue onStack(isOnStack, true);
      Step();
    });
    if (!wait || isOver) Stop();
  }

  void Step() {
    Wait* current = std::exchange(wait, nullptr);
    if (current && !current->IsOver()) wait = current;
    while (!wait && !isOver && !calls.empty()) {
      const Routine::Coroutine innermost = calls.back();
      innermost.resume();
      if (innermost.done()) calls.pop_back();
    }
    if (root.coroutine.done()) root.await_resume();
  }

  void Stop() {
    isOver = true;
    if (isOnStack) return;
    wait = nullptr;
    calls.clear();
    // The root's frame owns the frames of the routines that it awaits.
    const Routine ended = std::move(root);
  }

  Routine root;
  std::vector<Routine::Coroutine> calls;  ///< Innermost last.
  Wait* wait = nullptr;
  int waitFrame = 0;
  uint64_t waitPass = 0;
  bool isOnStack = false;
  bool isOver = false;
};

namespace {

using detail::RunningRoutine;

/// In the order of their starts.
std::vector<std::shared_ptr<RunningRoutine>> routines;

/// Counts the end-of-frame passes, so that a wait begun during one is left for the next.
uint64_t endOfFramePass = 0;

template <class IsDue>
void ResumeWhere(IsDue isDue) {
  // By index, because a routine may start others.
  for (size_t i = 0; i < routines.size(); ++i) {
    RunningRoutine& routine = *routines[i];
    if (routine.wait && isDue(routine)) routine.Advance();
  }
  std::erase_if(routines, [](const auto& routine) { return routine->isOver; });
}

}  // namespace

bool detail::Wait::Begin(RunningRoutine& routine) {
  if (mayBeOverAtOnce && !routine.isOver && IsOver()) return false;
  routine.wait = this;
  routine.waitFrame = Time::frameCount;
  routine.waitPass = endOfFramePass;
  return true;
}

Routine::~Routine() {
  if (coroutine) coroutine.destroy();
}

void Routine::await_suspend(Coroutine caller) const { caller.promise().running->Push(coroutine); }

void Routine::await_resume() const {
  if (coroutine && coroutine.promise().error) std::rethrow_exception(coroutine.promise().error);
}

QUARN_DESCRIBE(RoutineHandle) {
  type.Property("isRunning", &RoutineHandle::IsRunning);
  type.Method("Stop", &RoutineHandle::Stop);
}

bool RoutineHandle::IsRunning() const {
  const auto running = routine.lock();
  return running && !running->isOver;
}

void RoutineHandle::Stop() const {
  if (const auto running = routine.lock()) running->Stop();
}

Seconds::Seconds(float seconds) : Seconds(Time::time, seconds) {}

Seconds::Seconds(const double& clock, float seconds) : clock(&clock), due(clock + seconds) {}

bool Seconds::IsOver() {
  // Without this slack, the rounding of the frame deltas would often add a frame to a wait.
  constexpr double kSlack = 1e-5;
  return !(*clock + kSlack < due);
}

RealSeconds::RealSeconds(float seconds) : Seconds(Time::unscaledTime, seconds) {}

RoutineHandle StartRoutineOn(Component& owner, Routine routine) {
  const auto running = std::make_shared<RunningRoutine>(std::move(routine));
  RoutineHandle handle;
  handle.routine = running;
  routines.push_back(running);
  owner.Adopt(handle);
  running->Advance();
  return handle;
}

void ResumeRoutines() {
  ResumeWhere([](const RunningRoutine& routine) {
    return !routine.wait->resumesAtEndOfFrame && routine.waitFrame != Time::frameCount;
  });
}

void ResumeEndOfFrameRoutines() {
  ++endOfFramePass;
  ResumeWhere([](const RunningRoutine& routine) {
    return routine.wait->resumesAtEndOfFrame && routine.waitPass != endOfFramePass;
  });
}

}  // namespace quarn
