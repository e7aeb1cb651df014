#include "engine/lua/lua_runtime.h"
#include "engine/lua/lua_state.h"
#include "src/net/lua_serialize.h"

// Reads any bytes as an encoding, and writes what comes of it again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  static const auto runtime = std::make_shared<LuaRuntime>();
  try {
    runtime->Protect([&](lua_State* lua) {
      LuaSerializeIn(lua, {reinterpret_cast<const char*>(data), size}).ReadTable();
      LuaSerializeOut(lua).Pack(-1);
    });
  } catch (const Error&) {
    // Refusing the input is a sound outcome.
  }
  return 0;
}
