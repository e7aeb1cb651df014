#include "engine/lua/lua_state.h"
#include "src/script/lua_json.h"

// Whatever decodes must encode again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  // Never closed, since the statics that closing needs may be gone first.
  [[maybe_unused]] static const LuaState* const state = new LuaState;
  const Value table = LuaJson::decode({reinterpret_cast<const char*>(data), size});
  if (!table.IsNone()) LuaJson::encode(table);
  return 0;
}
