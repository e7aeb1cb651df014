/*
 * Builds the folders and file names of content from the app folder, the data folder and the hex
 * form of the platform's name, and lists the paths to try for a bundle. Only the scripts' choice
 * of folders and the cache folder are remembered, both until shutdown; the other paths are put
 * together anew on each call.
 */
#include "src/content/asset_bundle_path_define.h"

#include <optional>

#include "engine/base/files.h"
#include "engine/reflect/describe.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "src/content/quarn_alg.h"

namespace quarn {
namespace {

// Both name folders of this run of the engine.
std::optional<std::vector<std::string>> chosenFolders;
std::optional<std::string> cachePath;

const FrameTask kForgetFolders(FramePhase::Shutdown, [] {
  chosenFolders.reset();
  cachePath.reset();
});

}  // namespace

QUARN_DESCRIBE(AssetBundlePathDefine) {
  using Self = AssetBundlePathDefine;
  type.StaticField("platform", &Self::platform, ScriptsRead);
  type.StaticField("outTmpPath", &Self::outTmpPath, ScriptsRead);
  type.StaticField("luaOutTmpPath", &Self::luaOutTmpPath, ScriptsRead);
  type.StaticProperty("editorExportPath", &Self::EditorExportPath);
  type.StaticProperty("editorLuaExportPath", &Self::EditorLuaExportPath);
  type.StaticProperty("projectExportPath", &Self::ProjectExportPath);
  type.StaticProperty("deCompressPath", &Self::DeCompressPath);
  type.StaticProperty("downloadTmpPath", &Self::DownloadTmpPath);
  type.StaticProperty("apkTempPath", &Self::ApkTempPath);
  type.StaticProperty("loadedPath", &Self::LoadedPath, &Self::SetLoadedPath);
}

std::string AssetBundlePathDefine::PlatformHexName() { return QuarnALG::EncodeHexString(platform); }

std::string AssetBundlePathDefine::EditorExportPath() { return JoinPath(outTmpPath, PlatformHexName()); }

std::string AssetBundlePathDefine::EditorLuaExportPath() {
  return JoinPath(luaOutTmpPath, PlatformHexName());
}

std::string AssetBundlePathDefine::ProjectExportPath() { return JoinPath(App::appFolder, PlatformHexName()); }

std::string AssetBundlePathDefine::DeCompressPath() { return JoinPath(App::dataFolder, PlatformHexName()); }

std::string AssetBundlePathDefine::DownloadTmpPath() { return JoinPath(App::dataFolder, "download_tmp"); }

std::optional<std::string> AssetBundlePathDefine::ApkTempPath() {
  // An answer without a folder is not remembered as final, so the next call asks again.
  if (!cachePath) cachePath = askCachePath();
  return cachePath;
}

std::vector<std::string> AssetBundlePathDefine::LoadedPath() {
  // An empty list set by the scripts counts as a choice and does not bring the defaults back;
  // `SearchOrder` then gives no paths.
  return chosenFolders.value_or(std::vector{DeCompressPath(), ProjectExportPath()});
}

void AssetBundlePathDefine::SetLoadedPath(std::vector<std::string> folders) {
  chosenFolders = std::move(folders);
}

// Takes the bare name, without extension: "hero" gives "6865726f.ab".
std::string AssetBundlePathDefine::BundleFileName(std::string_view bundleName) {
  return QuarnALG::EncodeHexString(bundleName) + ".ab";
}

std::string AssetBundlePathDefine::ScriptFileName(std::string_view module) {
  return QuarnALG::EncodeHexString(module) + ".bytes";
}

std::vector<std::string> AssetBundlePathDefine::SearchOrder(std::string_view fileName) {
  const std::vector<std::string> folders = LoadedPath();
  std::vector<std::string> paths;
  for (const std::string& folder : folders) {
    std::string path = JoinPath(folder, fileName);
    // The last folder is recognised by its address, so the loop must go by reference. A file in
    // both default folders gives two paths, the hot-update one first; a file in neither gives just
    // the packaged path, and opening that decides. Without folders the body never runs, so `back`
    // is not reached.
    if (&folder == &folders.back() || FileExists(path)) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace quarn
