#pragma once

#include <vector>

#include "engine/reflect/callback.h"
#include "engine/reflect/event.h"

namespace quarn {

/// What the engine and the framework keep for the whole process and a test can change, as it was when this
/// was made: the clock and its scales, counters, hooks, the settings that scripts write, handles of
/// singletons, the working folder and the environment. `Restore` puts it all back, so that the tests of one
/// program pass in any order, whether each has a process of its own or they share one. What only the engine
/// can reach, such as the fingers that are down, it forgets itself when it shuts down.
class ProcessState {
 public:
  ProcessState();
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

  /// Once the engine has shut down, so that no object or Lua state is left to see a value change; hooks and
  /// events end up with no listeners.
  void Restore();

 private:
  template <class T>
  void Keep(T& variable);
  template <class... Args>
  void Keep(Event<Args...>& event);

  void KeepEnvironment();

  std::vector<Callback<void()>> restorers;
};

}  // namespace quarn
