/*
 * Turns a game source into the files of an app folder or of an update, and writes them to disk.
 * Assets are grouped into one archive per bundle, and the manifest is made from the finished
 * archives. The app folder puts the bundles in a platform folder and the scripts inside the
 * resources archive, while an update holds both side by side.
 */
#include "apps/pack/package.h"

#include <filesystem>

#include "apps/pack/manifest.h"
#include "engine/assets/archive.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/json.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/custom_cryptograph.h"
#include "src/script/vlua_entry.h"

namespace quarn {
namespace {

// Takes the code by value, because the encryption works in place and the source has to stay
// readable for further calls.
std::string Scrambled(std::string code, std::string_view key) {
  CustomCryptograph::Encrypt(code, key);
  return code;
}

Package MakeScripts(const GameSource& source) {
  Package scripts;
  for (const auto& [module, code] : source.scripts) {
    scripts[AssetBundlePathDefine::ScriptFileName(module)] = Scrambled(code, source.settings.scriptKey);
  }
  return scripts;
}

/// Those of the assets and atlases, the atlas index and the manifest.
Package MakeBundles(const GameSource& source) {
  std::map<std::string, std::vector<AssetFile>> contents;
  for (const auto& [name, file] : source.assets) contents[source.BundleOf(name)].push_back(file);
  const AssetFile index = MakeAtlasIndex(source);
  contents[index.AssetName()] = {index};

  Package bundles;
  for (const auto& [name, files] : contents) {
    // The hex form of a name outside Latin-1 can be that of another name too.
    if (!bundles.emplace(AssetBundlePathDefine::BundleFileName(name), WriteArchive(files)).second) {
      // Without this check the second bundle would be dropped silently, and its assets would be
      // missing from the package.
      throw Error("{}: another bundle has the same file name", name);
    }
  }
  // The manifest records checksums and sizes, so it comes after the other bundles are final. It is
  // added afterwards and therefore does not list itself.
  const AssetFile manifest = MakeManifest(source, bundles, MakeScripts(source));
  bundles[AssetBundlePathDefine::BundleFileName(manifest.AssetName())] = WriteArchive({manifest});
  return bundles;
}

std::string MakeResources(const GameSource& source) {
  std::vector<AssetFile> files{source.scene};
  // A dependency that is not among the assets makes `at` throw, which ends the build.
  for (const std::string& name : source.DependenciesOf(source.scene)) files.push_back(source.assets.at(name));
  for (const auto& [fileName, bytes] : MakeScripts(source)) {
    files.push_back(MakeAssetFile(fileName, bytes));
  }
  return WriteArchive(files);
}

/// Only a file that this program could have written, in case the folder holds anything else.
bool IsContentFile(const std::string& path) {
  // An update has its files at the top level and an app has its bundles in the platform folder, so
  // both places count. A name such as "notes.bytes" is kept, since "n" is not a hexadecimal digit.
  const std::string_view folder = FolderOf(path);
  return (folder.empty() || folder == AssetBundlePathDefine::PlatformHexName()) &&
         (FileExtension(path) == ".ab" || FileExtension(path) == ".bytes") &&
         FileStem(path).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

Package MakeApp(const GameSource& source) {
  Package package;
  package[std::string(Settings::kFile)] = WriteJson(ToValue(source.settings));
  package[std::string(AppConfig::kVersionFile)] =
      WriteJson(Value::Map{{"version", source.settings.version}, {"channel", source.settings.channel}});
  package[std::string(VluaEntry::kMacroFile)] = Scrambled(source.macro, source.settings.macroKey);
  package[std::string(AssetBundle::kResourcesFile)] = MakeResources(source);
  // The temporary map lives until the loop ends, so its bytes can be moved out instead of copied.
  for (auto& [fileName, bytes] : MakeBundles(source)) {
    package[JoinPath(AssetBundlePathDefine::PlatformHexName(), fileName)] = std::move(bytes);
  }
  return package;
}

Package MakeUpdate(const GameSource& source) {
  Package package = MakeBundles(source);
  package.merge(MakeScripts(source));
  return package;
}

void WritePackage(const Package& package, const std::string& folder) {
  // Stale files go first. A file that is also in the new package is left here and overwritten
  // below.
  for (const std::string& path : ListFiles(folder)) {
    if (IsContentFile(path) && !package.contains(path)) std::filesystem::remove(JoinPath(folder, path));
  }
  for (const auto& [path, bytes] : package) {
    const std::string target = JoinPath(folder, path);
    CreateFolder(std::string(FolderOf(target)));
    WriteFile(target, bytes);
  }
}

}  // namespace quarn
