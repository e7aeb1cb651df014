/*
 * Runs the engine inside a test, one fixed step at a time, and lets the test talk to it through
 * Lua. The constructor redirects the log and creates the host; `Frames` is what moves time on, and
 * `RunFor` and `RunUntil` build on it. Lua code goes through `State`, which finds or opens the
 * main state and installs the helpers. The destructor takes everything down in a fixed order and
 * then checks for untaken errors and leaked objects.
 */
#include "tests/support/engine_test.h"

#include <chrono>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/authored_reader.h"
#include "engine/base/files.h"
#include "engine/base/maths.h"
#include "engine/device/host.h"
#include "engine/reflect/json.h"

namespace quarn {
namespace {

constexpr std::chrono::seconds kDeadline{30};

// Tables without a metatable are compared key by key, in both directions so that extra keys on
// either side count. Values with a metatable are compared by `==` alone. Level 2 in `error` makes
// a failure point at the test's line instead of the helper's.
constexpr std::string_view kLuaHelpers = R"lua(
local function show(value)
  if type(value) == "string" then return ("%q"):format(value) end
  if type(value) ~= "table" or getmetatable(value) then return tostring(value) end
  local parts = {}
  for key, item in pairs(value) do parts[#parts + 1] = tostring(key) .. "=" .. show(item) end
  return "{" .. table.concat(parts, ", ") .. "}"
end

local function same(a, b)
  if a == b then return true end
  if type(a) ~= "table" or type(b) ~= "table" or getmetatable(a) or getmetatable(b) then return false end
  for key, item in pairs(a) do if not same(item, b[key]) then return false end end
  for key in pairs(b) do if a[key] == nil then return false end end
  return true
end

function equal(actual, expected)
  if not same(actual, expected) then error("expected " .. show(expected) .. ", got " .. show(actual), 2) end
end

local axes = { Vector2 = "xy", Vector3 = "xyz", Vector4 = "xyzw", Color = "rgba" }

function near(actual, expected, tolerance)
  local function close(a, b) return math.abs(a - b) <= (tolerance or 1e-3) end
  local ok = type(expected) ~= "number" or close(actual, expected)
  if type(expected) ~= "number" then
    for axis in axes[getmetatable(expected)]:gmatch(".") do ok = ok and close(actual[axis], expected[axis]) end
  end
  if not ok then error("expected about " .. show(expected) .. ", got " .. show(actual), 2) end
end

function fails(text, work)
  local ok, message = pcall(work)
  if ok then error("expected an error with " .. show(text), 2) end
  if not tostring(message):find(text, 1, true) then error("expected " .. show(text) .. " in " .. show(message), 2) end
end
)lua";

}  // namespace

EngineTest::EngineTest() {
  // Comes before the host is made, so that errors during startup are caught as well.
  SetLogSink(&log);
  CreateFolder(scratch / "app");
  host = std::make_unique<Host>(HostOptions{
      .appFolder = scratch / "app", .dataFolder = scratch / "data", .isHeadless = true, .step = kStep});
}

EngineTest::~EngineTest() {
  // The host goes while Lua is still open, and the saved state returns after both. The sink stays
  // until then, so errors logged during shutdown also fail the test.
  host.reset();
  lua.reset();
  initialState.Restore();
  SetLogSink(nullptr);
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_EQ(LiveObjectCount(), 0U);
}

void EngineTest::Frames(int count) {
  for (int i = 0; i < count; ++i) host->Step(kStep);
}

// Rounds because the division in floats may land just below a whole number, and cutting it off
// would lose a frame.
void EngineTest::RunFor(float seconds) { Frames(RoundToInt(seconds / kStep)); }

void EngineTest::RunUntil(const Callback<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw Error("the condition did not come true in time");
    Frames();
    // Gives other threads real time to work; frames alone advance just the engine's clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void EngineTest::RunUntil(const char* luaCondition) {
  RunUntil([&] { return Eval<bool>(fmt::format("not not ({})", luaCondition)); });
}

void EngineTest::Lua(std::string_view code) {
  // An error is reported as a failure but not thrown, so the test goes on with its next line.
  // `Evaluate` lets it through, having no value to give.
  const std::string error = ErrorOf([&] { FromValue<Callback<void()>>(State().Compile(code, "test"))(); });
  if (!error.empty()) ADD_FAILURE() << error;
}

Value EngineTest::Evaluate(std::string_view expression) {
  return FromValue<Callback<Value()>>(State().Compile(fmt::format("return {}", expression), "test"))();
}

// Closes a state that `State` opened; for one opened by the script host `lua` is empty and nothing
// happens.
void EngineTest::CloseLua() { lua.reset(); }

LuaState& EngineTest::State() {
  // A state that the script host has opened is used as it is.
  if (!LuaState::HasMain()) lua = std::make_unique<LuaState>();
  LuaState& state = LuaState::Main();
  // `fails` is the last helper defined, so its presence means that this state has them all.
  if (state.GetGlobal("fails").IsNone()) state.Run(kLuaHelpers, "helpers");
  return state;
}

AssetBundle& EngineTest::AddAssets(Files files) {
  std::vector<AssetFile> assets;
  for (const auto& [name, bytes] : files)
    assets.push_back({name, std::make_shared<const std::string>(bytes)});
  return Create<AssetBundle>("test", std::move(assets));
}

SceneObject& EngineTest::Build(std::string_view json) {
  SceneObject& root =
      AuthoredReader("test", AssetBundle::Resources().Resolver()).ReadTemplate(ParseJson(json, "test"));
  // Set before waking, so that code run by `Wake` can already use the global: a root named "w" is
  // `w` there.
  State().SetGlobal(root.name, ToValue(root));
  root.Wake();
  return root;
}

std::vector<std::string> EngineTest::TakeLog(LogLevel level) {
  const std::lock_guard lock(log.mutex);
  std::vector<std::string> taken;
  // Moves out the entries of one level in the order they were logged and leaves the others for a
  // later call.
  std::erase_if(log.entries, [&](const auto& entry) {
    if (entry.first == level) taken.push_back(entry.second);
    return entry.first == level;
  });
  return taken;
}

void EngineTest::Log::Write(LogLevel level, std::string_view text) {
  const std::lock_guard lock(mutex);
  entries.emplace_back(level, text);
}

std::string ErrorOf(const Callback<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    // An exception with an empty message would look like success to the callers.
    return error.what();
  }
  return "";
}

}  // namespace quarn
