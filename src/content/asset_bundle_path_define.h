#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/callback.h"

namespace quarn {

/// Where content lives, and the order in which bundles are looked for.
struct AssetBundlePathDefine {
  static constexpr std::string_view platform = "android";
  static constexpr std::string_view outTmpPath = "QuarnOutput/AssetBundle/";
  static constexpr std::string_view luaOutTmpPath = "QuarnOutput/Lua/";

  static std::string PlatformHexName();
  static std::string EditorExportPath();
  static std::string EditorLuaExportPath();

  /// The packaged bundles, in the app folder.
  static std::string ProjectExportPath();

  /// The hot-update folder, in the data folder.
  static std::string DeCompressPath();

  /// Where the scripts download to, in the data folder.
  static std::string DownloadTmpPath();

  /// The Android side's cache folder, asked for until it has named one.
  static std::optional<std::string> ApkTempPath();

  /// Asks for that folder. The native extension sets it.
  static inline Callback<std::optional<std::string>()> askCachePath;

  /// The folders to search: the hot-update folder, then the packaged one, unless the scripts have set others.
  static std::vector<std::string> LoadedPath();
  static void SetLoadedPath(std::vector<std::string> folders);

  /// The file names of a bundle and of a script module: the hex form of the name, with ".ab" or ".bytes".
  static std::string BundleFileName(std::string_view bundleName);
  static std::string ScriptFileName(std::string_view module);

  /// The paths to try for a bundle file, in order: those where it exists, and the last folder's in any case,
  /// because packaged files may be invisible to that test.
  static std::vector<std::string> SearchOrder(std::string_view fileName);
};

}  // namespace quarn
