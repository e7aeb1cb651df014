/*
 * Makes a bundle's assets on demand and keeps each in its entry for later requests. Load guards
 * Import and fits the result to the wanted class; Import decodes the file and runs the maker. The
 * maker gets a Resolver, which calls Import again for the names that the asset refers to, so
 * imports nest. The list of open bundles and the import depth are plain globals shared by all
 * bundles, so imports belong on one thread.
 */
#include "engine/assets/asset_bundle.h"

#include "engine/assets/archive.h"
#include "engine/assets/asset.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/app.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

// Imports nest on the C stack: with 32 under way, the 33rd throws.
constexpr int kMaxReferenceChain = 32;

/// Oldest first.
std::vector<AssetBundle*> openBundles;
int importDepth = 0;

}  // namespace

QUARN_DESCRIBE(AssetBundle, Object) {
  type.Method("Contains",
              [](AssetBundle& self, std::string_view name) { return self.FindFile(name) != nullptr; });
  type.Method("LoadAsset", [](AssetBundle& self, std::string_view name, const Type* wanted) {
    return self.Load(name, wanted ? *wanted : TypeOf<Object>());
  });
  type.Method("Unload", &AssetBundle::Unload);
}

AssetBundle* AssetBundle::Open(const std::string& path) {
  if (!FileExists(path)) return nullptr;
  AssetBundle* bundle = nullptr;
  Guarded([&] { bundle = OpenBytes(std::string(FileName(path)), ReadFile(path)); });
  return bundle;
}

AssetBundle* AssetBundle::OpenBytes(std::string name, std::string_view bytes) {
  auto files = ReadArchive(bytes);
  return files ? &Create<AssetBundle>(std::move(name), std::move(*files)) : nullptr;
}

AssetBundle& AssetBundle::Resources() {
  static Ref<AssetBundle> resources;
  if (!resources) resources = Open(JoinPath(App::appFolder, kResourcesFile));
  // Callers get a reference in any case, so an empty bundle stands in for a missing or unreadable
  // file.
  if (!resources) resources = &Create<AssetBundle>(std::string(kResourcesFile), std::vector<AssetFile>());
  return *resources;
}

AssetBundle::AssetBundle(std::string name, std::vector<AssetFile> files, std::vector<AssetMaker> decoded)
    : name(std::move(name)) {
  // `decoded` may be shorter than `files`; the padding is empty makers, which Import takes as not
  // yet decoded.
  decoded.resize(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string assetName = files[i].AssetName();
    // The first of two files with one asset name stays: after "a.txt", "a.json" is dropped.
    entries.emplace(std::move(assetName), Entry{std::move(files[i]), std::move(decoded[i])});
  }
  openBundles.push_back(this);
}

const AssetFile* AssetBundle::FindFile(std::string_view assetName) const {
  const auto entry = entries.find(assetName);
  return entry == entries.end() ? nullptr : &entry->second.file;
}

Object* AssetBundle::Load(std::string_view assetName, const Type& wanted) {
  Object* asset = nullptr;
  Guarded([&] { asset = AssetAs(Import(assetName), wanted); });
  return asset;
}

Object* AssetBundle::Import(std::string_view assetName) {
  const auto found = entries.find(assetName);
  if (found == entries.end() || IsEnding()) return nullptr;
  Entry& entry = found->second;
  if (entry.asset) return entry.asset;
  // Catches a cycle: if a names b and b names a, the second import of a ends here instead of
  // recursing.
  if (entry.isImporting) throw Error("{} refers to itself", entry.file.fileName);
  if (importDepth == kMaxReferenceChain)
    throw Error("{} ends too long a chain of assets", entry.file.fileName);

  const ScopedValue importing(entry.isImporting, true);
  const ScopedValue depth(importDepth, importDepth + 1);
  // A prepared maker is used up here; a later import of the same entry decodes the stored bytes
  // again.
  const AssetMaker make =
      entry.decoded ? std::exchange(entry.decoded, {}) : AssetImporter::Decode(entry.file);
  entry.asset = make(Resolver());
  // A loaded asset is released by its name, so it goes by the name that it was asked for.
  if (const Ref<Asset> asset = entry.asset.As<Asset>()) asset->name = assetName;
  if (const Ref<SceneObject> root = entry.asset.As<SceneObject>()) root->name = assetName;
  return entry.asset;
}

AssetResolver AssetBundle::Resolver() {
  return [this](const std::string& assetName) -> Object* {
    if (FindFile(assetName)) return Import(assetName);
    // Newest first: a bundle's dependencies were opened with it, and may be updates of older ones.
    for (size_t i = openBundles.size(); i-- > 0;) {
      if (openBundles[i]->FindFile(assetName)) return openBundles[i]->Import(assetName);
    }
    return nullptr;
  };
}

void AssetBundle::Unload(bool withAssets) {
  if (!withAssets) {
    // Dispose destroys whatever the entries still hold, so emptying them first lets the assets
    // outlive the bundle.
    for (auto& [assetName, entry] : entries) entry.asset = nullptr;
  }
  DestroyImmediate(this);
}

void AssetBundle::Dispose() {
  // Leaves the list first, so that no other bundle's resolver finds this one while its assets are
  // destroyed.
  std::erase(openBundles, this);
  for (auto& [assetName, entry] : entries) DestroyImmediate(entry.asset);
}

}  // namespace quarn
