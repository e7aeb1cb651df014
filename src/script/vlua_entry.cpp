/*
 * Starts the Lua state and supplies it with readable scripts. `BeginLua` creates the state,
 * installs `LoaderDel` as its loader and runs the macro file, the release flag and the launcher in
 * that order. The macro file and the modules go through the same decrypting and unzipping, each
 * with its own key from the settings.
 */
#include "src/script/vlua_entry.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/settings.h"
#include "engine/base/files.h"
#include "engine/reflect/describe.h"
#include "engine/scene/app.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/custom_cryptograph.h"
#include "src/content/loader.h"

namespace quarn {
namespace {

// The order is fixed: the bytes are an archive only once they have been decrypted in place.
std::string Unscrambled(std::string bytes, std::string_view key) {
  CustomCryptograph::Decrypt(bytes, key);
  return LuaZipHelper::UnZipOneFile(std::move(bytes));
}

std::string ReadMacro() {
  const std::string path = JoinPath(App::appFolder, VluaEntry::kMacroFile);
  std::optional<std::string> bytes = Loader::BlockLoadBytes(path);
  if (!bytes) throw Error("cannot read {}", path);
  return Unscrambled(std::move(*bytes), Settings::Current().macroKey);
}

}  // namespace

QUARN_DESCRIBE(VluaEntry, Component) { type.Internal(); }

void VluaEntry::BeginLua() {
  luaEncodePaths = {AssetBundlePathDefine::DeCompressPath()};
  lua = std::make_unique<LuaState>();
  // The loader is static, so it holds a `Ref` to this component instead of keeping it alive or
  // pointing at it blindly.
  LuaState::loader = [self = Ref(this)](const std::string& name) { return self->LoaderDel(name); };

  // Failed until the launcher has run to its end, since a step may also fail by throwing.
  App::hasFailedToStart = true;
  // Each step finds the state anew, because a script can destroy this component.
  const bool hasMacroRun = LuaState::Main().Run(ReadMacro(), "tmp");
  LuaState::Main().Run("RELEASE = true", "release");
  const bool hasLauncherRun = LuaState::Main().RunModule("launcher");
  // Both must succeed: after an error in the macro file the flag stays set, even if the launcher
  // runs to its end.
  App::hasFailedToStart = !hasMacroRun || !hasLauncherRun;
}

std::string VluaEntry::LoaderDel(const std::string& name) const {
  const std::string fileName = AssetBundlePathDefine::ScriptFileName(name);
  for (const std::string& folder : luaEncodePaths) {
    const std::string path = JoinPath(folder, fileName);
    if (FileExists(path)) return DealLuaBytes(ReadFile(path));
  }
  // Packaged scripts are looked up by file stem alone, without a folder.
  const AssetFile* packaged = AssetBundle::Resources().FindFile(FileStem(fileName));
  if (!packaged) throw Error("the script {} ({}) is neither downloaded nor packaged", name, fileName);
  return DealLuaBytes(*packaged->bytes);
}

std::string VluaEntry::DealLuaBytes(std::string bytes) {
  return Unscrambled(std::move(bytes), Settings::Current().scriptKey);
}

void VluaEntry::OnDestroy() {
  if (!lua) return;
  // Cleared before the state closes, so finalisers that run during the closing cannot load modules
  // through it.
  LuaState::loader = nullptr;
  lua.reset();
}

}  // namespace quarn
