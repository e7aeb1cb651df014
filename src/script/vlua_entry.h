#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"
#include "src/core/sington_mng.h"

namespace quarn {

/// The script host: owns the Lua state that the game's scripts run in, and finds their files.
/// Destroying it, as a restart does, closes the state.
class VluaEntry : public Component, public ISington {
 public:
  static constexpr std::string_view kMacroFile = "macro.bytes";

  static VluaEntry& Instance() { return SingtonMng::GetMono<VluaEntry>(); }

  /// Runs the macro file, "RELEASE = true" and the module "launcher". One that is missing or does not compile
  /// is an error; an error while one runs is logged, and the next still runs. Either way the program is told
  /// that the game has failed to start (`App::hasFailedToStart`).
  void BeginLua();

  /// The plain source of a module: a downloaded copy if there is one, else the packaged one, else an error.
  std::string LoaderDel(const std::string& name) const;

  /// Unscrambles the bytes of a script file.
  static std::string DealLuaBytes(std::string bytes);

 private:
  void OnDestroy() override;

  std::vector<std::string> luaEncodePaths;
  std::unique_ptr<LuaState> lua;
};

}  // namespace quarn
