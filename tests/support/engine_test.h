#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/convert.h"
#include "engine/scene/scene_object.h"
#include "tests/support/process_state.h"
#include "tests/support/scratch_folder.h"

namespace quarn {

class AssetBundle;
class Host;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The real engine, headless and with a fixed step, on an empty scene and scratch folders ("app" and "data").
/// An error in the log that the test has not taken fails it. At the end the engine shuts down and the
/// process-wide state is put back as the test found it, so that the tests of a program may run in one
/// process.
class EngineTest : public testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  /// Names and contents.
  using Files = std::initializer_list<std::pair<std::string, std::string>>;

  EngineTest();
  ~EngineTest() override;

  void Frames(int count = 1);
  void RunFor(float seconds);

  /// Runs frames until the condition holds, for work on other threads. Missing the deadline fails the test.
  void RunUntil(const Callback<bool()>& condition);
  void RunUntil(const char* luaCondition);

  /// Runs Lua; an error in it, a failed `assert` for one, fails the test. Beside the game's globals it has
  /// `equal(actual, expected)`, which looks into tables, `near(actual, expected[, tolerance])` for numbers,
  /// vectors and colours, and `fails(text, function)`, which wants an error that holds the text.
  void Lua(std::string_view code);

  template <class T>
  T Eval(std::string_view expression) {
    return FromValue<T>(Evaluate(expression));
  }

  /// Closes the Lua state, as a restart does; the next use opens a new one.
  void CloseLua();

  /// Opens a bundle of these files, so that templates can name their assets.
  AssetBundle& AddAssets(Files files);

  /// Wakes a template in the scene. Lua finds its root in the global of the root's name.
  SceneObject& Build(std::string_view json);

  /// Gives, and forgets, what has been logged at a level.
  std::vector<std::string> TakeLog(LogLevel level);
  std::vector<std::string> TakeErrors() { return TakeLog(LogLevel::Error); }

  const ScratchFolder scratch;

 private:
  /// Apart from the fixture, because threads still log while that is being destructed.
  struct Log final : LogSink {
    void Write(LogLevel level, std::string_view text) override;

    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> entries;
  };

  LuaState& State();
  Value Evaluate(std::string_view expression);

  ProcessState initialState;
  Log log;
  std::unique_ptr<Host> host;
  std::unique_ptr<LuaState> lua;
};

/// The text of the error that `work` throws; empty when it throws none.
std::string ErrorOf(const Callback<void()>& work);

}  // namespace quarn
