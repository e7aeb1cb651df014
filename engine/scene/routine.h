#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace quarn {

class Component;

namespace detail {

struct RunningRoutine;

/// What a suspended routine waits for. It lives in the routine's frame.
class Wait {
 public:
  bool await_ready() const { return false; }

  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> coroutine) {
    return Begin(*coroutine.promise().running);
  }

  void await_resume() const {}

  /// Whether the routine may go on; asked once a frame.
  virtual bool IsOver() { return true; }

  const bool resumesAtEndOfFrame;

 protected:
  explicit Wait(bool mayBeOverAtOnce = false, bool resumesAtEndOfFrame = false)
      : resumesAtEndOfFrame(resumesAtEndOfFrame), mayBeOverAtOnce(mayBeOverAtOnce) {}
  ~Wait() = default;

 private:
  /// False when the routine need not suspend.
  bool Begin(RunningRoutine& routine);

  const bool mayBeOverAtOnce;
};

}  // namespace detail

/// The result type of a timed routine: a coroutine that runs once `Component::StartRoutine` takes it, or once
/// another routine awaits it. It may await `NextFrame()`, `EndOfFrame()`, `Seconds(t)`, `RealSeconds(t)`,
/// `Until(condition)`, another `Routine`, or the `RoutineHandle` of one that runs elsewhere.
///
/// An error ends the routine and is logged; one from an awaited `Routine` reaches the awaiting one first.
/// Take arguments by value, and never make a capturing lambda a coroutine: both would dangle at the first
/// wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RunningRoutine* running = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  using Coroutine = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
  ~Routine();

  bool await_ready() const { return !coroutine || coroutine.done(); }
  void await_suspend(Coroutine caller) const;
  void await_resume() const;

 private:
  friend struct detail::RunningRoutine;

  explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}

  Coroutine coroutine;
};

/// Names a started routine. Dropping the handle does not stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  /// False for an empty handle, and once the routine has ended or been stopped.
  bool IsRunning() const;

  /// A routine that stops itself runs on to its next `co_await`, and ends there.
  void Stop() const;

 private:
  friend RoutineHandle StartRoutineOn(Component& owner, Routine routine);

  std::weak_ptr<detail::RunningRoutine> routine;
};

/// Resumes after the next frame's updates.
class NextFrame final : public detail::Wait {
 public:
  NextFrame() = default;
};

/// Resumes after this frame is drawn; or after the next, when that moment has passed.
class EndOfFrame final : public detail::Wait {
 public:
  EndOfFrame() : Wait(false, true) {}
};

/// Resumes in the first later frame by which so much game time has passed.
class Seconds : public detail::Wait {
 public:
  explicit Seconds(float seconds);
  virtual ~Seconds() = default;
  bool IsOver() override;

 protected:
  Seconds(const double& clock, float seconds);

 private:
  const double* clock;
  double due;
};

/// As `Seconds`, whatever the time scale.
class RealSeconds final : public Seconds {
 public:
  explicit RealSeconds(float seconds);
};

/// Goes on at once when the condition holds, else in the first later frame in which it does.
template <class Condition>
class Until final : public detail::Wait {
  // GCC 12 destroys the captures of a lambda inside a co_await expression twice.
  static_assert(std::is_trivially_destructible_v<Condition>,
                "capture by reference: the routine's locals stay");

 public:
  explicit Until(Condition condition) : Wait(true), condition(std::move(condition)) {}
  bool IsOver() override { return static_cast<bool>(condition()); }

 private:
  Condition condition;
};

/// Waits until that routine has ended or been stopped.
inline auto operator co_await(const RoutineHandle& handle) {
  return Until([&handle] { return !handle.IsRunning(); });
}

/// For `Component`, which offers it as `StartRoutine`.
RoutineHandle StartRoutineOn(Component& owner, Routine routine);

/// For the frame loop.
void ResumeRoutines();
void ResumeEndOfFrameRoutines();

}  // namespace quarn
