/*
 * Builds two data assets for a packed game: an index from sprites to their bundles, and a manifest
 * of bundles, scripts, windows and configuration modules. Both go through MakeDataAsset, which
 * fills a temporary object and writes its authored fields as JSON. The manifest refers to bundles
 * by their position in one sorted list, so that list has to be complete before dependencies are
 * worked out.
 */
#include "apps/pack/manifest.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/json.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/atlas_relative.h"
#include "src/core/cryptograph_helper.h"

namespace quarn {
namespace {

/// The modules in scripts/config are the script configuration.
constexpr std::string_view kConfigPrefix = "config.";

/// Makes a `T`, has it filled, and gives its stored form.
template <class T, class Fill>
AssetFile MakeDataAsset(std::string_view name, Fill fill) {
  T& asset = Create<T>();
  // Runs on return and also when `fill` throws, so the temporary object never outlives this call.
  const ScopeExit destroy([&] { DestroyImmediate(&asset); });
  fill(asset);
  Value::Map json{{"type", TypeOf<T>().name}};
  for (const Member& field : TypeOf<T>().Members()) {
    if (field.IsAuthoredField()) json.emplace_back(field.name, field.get(ToValue(asset).Instance()));
  }
  return MakeAssetFile(fmt::format("{}.json", name), WriteJson(json));
}

// The three lists run in parallel, one entry per file. A Package is a std::map, so the names come
// out in ascending order, which the binary search in DependencyLists needs.
void ListFilesInto(const Package& files, std::vector<std::string>& names, std::vector<std::string>& sums,
                   std::vector<int>& sizes) {
  for (const auto& [fileName, bytes] : files) {
    names.push_back(fileName);
    sums.push_back(CryptographHelper::Md5Bytes(bytes));
    sizes.push_back(static_cast<int>(bytes.size()));
  }
}

std::vector<AppConfigABDependsItem> DependencyLists(const GameSource& source,
                                                    const std::vector<std::string>& abs) {
  const auto indexOf = [&](const std::string& assetName) {
    const std::string fileName = AssetBundlePathDefine::BundleFileName(source.BundleOf(assetName));
    // A name missing from `abs` would give the position of its successor, so the bundle of each
    // asset and dependency must be listed.
    return static_cast<int>(std::ranges::lower_bound(abs, fileName) - abs.begin());
  };
  std::vector<std::set<int>> needed(abs.size());
  for (const auto& [name, file] : source.assets) {
    for (const std::string& dependency : source.DependenciesOf(file))
      needed[indexOf(name)].insert(indexOf(dependency));
  }

  std::vector<AppConfigABDependsItem> lists;
  for (int self = 0; self < std::ssize(abs); ++self) {
    // The set holds each index once, in ascending order. Taking the bundle itself out and
    // appending it puts it last exactly once: for bundle 2, {2, 5} becomes 5, 2.
    needed[self].erase(self);
    lists.push_back({{needed[self].begin(), needed[self].end()}});
    lists.back().depend.push_back(self);
  }
  return lists;
}

}  // namespace

AssetFile MakeAtlasIndex(const GameSource& source) {
  return MakeDataAsset<AtlasRelative>(AtlasRelative::kAssetName, [&](AtlasRelative& index) {
    for (const std::string& sprite : source.sprites) {
      index.sprites.push_back(sprite);
      index.atlasName.push_back(source.BundleOf(sprite));
    }
  });
}

AssetFile MakeManifest(const GameSource& source, const Package& bundles, const Package& scripts) {
  return MakeDataAsset<AppConfig>(AppConfig::configAssetName, [&](AppConfig& manifest) {
    manifest.version = source.settings.contentVersion;
    manifest.allMediators = source.windows;
    for (const auto& [module, code] : source.scripts) {
      if (module.starts_with(kConfigPrefix)) manifest.allLuaConfig.push_back(module);
    }
    AppConfigABDepends& lists = *manifest.depends;
    ListFilesInto(bundles, lists.abs, lists.md5, lists.sizes);
    ListFilesInto(scripts, lists.luas, lists.luaMd5s, lists.luaSizes);
    lists.info = DependencyLists(source, lists.abs);
  });
}

}  // namespace quarn
