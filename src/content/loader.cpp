#include "src/content/loader.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "src/content/asset_bundle_manager.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/atlas_relative.h"
#include "src/core/yield_helper.h"

namespace quarn {
namespace {

bool IsUrl(std::string_view path) { return path.find("://") != std::string_view::npos; }

Texture2D& DecodeTexture(std::string_view bytes, std::string_view path) {
  auto& texture = Create<Texture2D>(1, 1);
  try {
    texture.SetPixels(Bitmap::Decode(bytes));
  } catch (const Error& error) {
    LogError("{}: {}", path, error.what());
  }
  return texture;
}

Object* LoadAndClose(AssetBundle& bundle, std::string_view assetName, const Type& type) {
  Object* asset = bundle.Load(assetName, type);
  bundle.Unload(asset == nullptr);
  return asset;
}

std::string BundleOf(const std::string& assetName) {
  if (!AtlasRelative::instance)
    throw Error("cannot find the bundle of {}: no atlas index is loaded", assetName);
  return AtlasRelative::instance->GetAtlasName(assetName).value_or(assetName) + ".ab";
}

/// Keeps a bundle open for the frame that an asset takes to arrive. The answer is empty when the bundle has
/// been released meanwhile, and null when it has no such asset.
Routine LoadLocked(std::shared_ptr<ABCache> bundle, std::string abFileName, std::string assetName,
                   std::optional<Ref<Object>>& answer) {
  const Ref<AssetBundleManager> manager = &AssetBundleManager::Instance();
  manager->LockAB(abFileName);
  co_await NextFrame();
  if (manager && manager->UnLockAB(abFileName)) answer = bundle->ab ? bundle->ab->Load(assetName) : nullptr;
}

Routine LoadEach(std::vector<std::string> names, Loader::Bundles bundles,
                 Callback<void(std::vector<Ref<Object>>)> comp, Callback<void()> error) {
  std::vector<Ref<Object>> assets;
  for (size_t i = 0; i < names.size(); ++i) {
    // Only the bundle being read is locked, so a later one may have been released by now.
    if (!bundles[i]->ab) co_return;
    std::optional<Ref<Object>> answer;
    co_await LoadLocked(bundles[i], names[i] + ".ab", names[i], answer);
    if (!answer) co_return;
    if (!*answer) co_return error();
    assets.push_back(*answer);
  }
  comp(assets);
}

/// Users of one name may ask for different views of it: a picture as a texture, and as a sprite.
Object* ViewFor(Object* asset, const Type* type) {
  Object* view = type ? AssetAs(asset, *type) : nullptr;
  return view ? view : asset;
}

}  // namespace

/// An asset name that is loading or loaded.
struct Loader::AssetCache {
  struct User {
    Callback<void(Object*)> comp;
    Callback<void()> error;
    const Type* type;
  };

  std::string name;
  Ref<Object> asset;
  int refCount = 1;
  bool isFinish = false;
  std::vector<User> waiting;
};

QUARN_DESCRIBE(Loader, Component) {
  type.StaticProperty("instance", &Loader::Instance);
  type.StaticMethod("LoadAsset",
                    [](const std::string& name, Callback<void(Object*)> comp, Callback<void()> error) {
                      Loader::LoadAsset(name, std::move(comp), std::move(error));
                    });
  type.StaticMethod("LoadAsset", &Loader::LoadAsset);
  type.StaticMethod("LoadAssetBundle", &Loader::LoadAssetBundle);
  type.StaticMethod("LoadAssetGroup", &Loader::LoadAssetGroup);
  type.StaticMethod("LoadAssetBundleGroup", &Loader::LoadAssetBundleGroup);
  type.StaticMethod("UnLoadAssetWithName", &Loader::UnLoadAssetWithName);
  type.StaticMethod("UnLoadAsset", &Loader::UnLoadAsset);
  type.StaticMethod("UnLoadAssetBundle", &Loader::UnLoadAssetBundle);
  type.StaticMethod("BlockLoadText", &Loader::BlockLoadText);
  type.StaticMethod("BlockLoadTexture", &Loader::BlockLoadTexture);
  type.StaticMethod("BlockLoadBytes", [](const std::string& path) {
    return std::optional<ByteArray>(Loader::BlockLoadBytes(path));
  });

  type.Note("LoadAsset", "The name of an asset, as in `\"row\"`, or of a sprite in an atlas.");
  type.Note("LoadAssetBundle", "The bundle's file name: an asset's name and `.ab`, as in `\"row.ab\"`.");
  type.Note("LoadAssetGroup",
            "Names of assets, as in `{\"row\"}`, each in a bundle of its own name: no sprites.");
  type.Note("LoadAssetBundleGroup", "The bundles' file names, as in `{\"row.ab\"}`.");
  type.Note("UnLoadAssetWithName", "The name that `LoadAsset` was given.");
  type.Note("UnLoadAssetBundle", "The bundle's file name, as in `\"row.ab\"`.");
  constexpr const char* kPathNote =
      "A file's path, as in `App.dataFolder .. \"/notes.txt\"` (a relative one starts at "
      "the working folder), or a URL.";
  for (const char* read : {"BlockLoadText", "BlockLoadTexture", "BlockLoadBytes"}) type.Note(read, kPathNote);
}

void Loader::LoadAsset(const std::string& name, Callback<void(Object*)> comp, Callback<void()> error,
                       const Type* type) {
  const Ref<Loader> self = &Instance();
  if (const auto known = self->assetMap.find(name); known != self->assetMap.end()) {
    AssetCache& cache = *known->second;
    ++cache.refCount;
    if (cache.isFinish) return comp(ViewFor(cache.asset, type));
    cache.waiting.push_back({std::move(comp), std::move(error), type});
    return;
  }

  const std::string abFileName = BundleOf(name);
  const auto cache = std::make_shared<AssetCache>();
  cache->name = name;
  cache->waiting.push_back({std::move(comp), std::move(error), type});
  const auto loaded = [=](std::shared_ptr<ABCache> bundle) {
    YieldHelper::StartYield(self->LoadFromBundle(cache, std::move(bundle), abFileName, type));
  };
  self->assetMap[name] = cache;
  try {
    AssetBundleManager::Instance().LoadAB(
        abFileName, loaded, [=] { self->Fail(*cache); }, name);
  } catch (const Error&) {
    self->assetMap.erase(name);
    throw;
  }
}

Routine Loader::LoadFromBundle(std::shared_ptr<AssetCache> cache, std::shared_ptr<ABCache> bundle,
                               std::string abFileName, const Type* type) {
  const Ref<Loader> self = this;
  std::optional<Ref<Object>> answer;
  co_await LoadLocked(bundle, abFileName, cache->name, answer);
  if (!answer || !self) co_return;
  cache->asset = AssetAs(*answer, type ? *type : TypeOf<Object>());
  if (!cache->asset) co_return Fail(*cache);

  if (const Ref<SceneObject> root = answer->As<SceneObject>()) root->SetActive(false);
  cache->isFinish = true;
  for (const AssetCache::User& user : std::exchange(cache->waiting, {})) {
    Guarded([&] { user.comp(ViewFor(cache->asset, user.type)); });
  }
}

void Loader::Fail(AssetCache& cache) {
  // Forgotten first, so that a user may try again from its callback. After an early release the name may
  // belong to a newer load.
  const auto entry = assetMap.find(cache.name);
  if (entry != assetMap.end() && entry->second.get() == &cache) assetMap.erase(entry);
  for (const AssetCache::User& user : std::exchange(cache.waiting, {})) Guarded(user.error);
}

void Loader::LoadAssetBundle(std::string_view abFileName, Callback<void(std::shared_ptr<ABCache>)> comp,
                             Callback<void()> error) {
  AssetBundleManager::Instance().LoadAB(abFileName, std::move(comp), std::move(error));
}

void Loader::LoadAssetGroup(const std::vector<std::string>& names,
                            Callback<void(std::vector<Ref<Object>>)> comp, Callback<void()> error) {
  std::vector<std::string> abFileNames;
  abFileNames.reserve(names.size());
  for (const std::string& name : names) abFileNames.push_back(name + ".ab");
  const auto loaded = [names, comp = std::move(comp), error](Bundles bundles) {
    YieldHelper::StartYield(LoadEach(names, std::move(bundles), comp, error));
  };
  LoadAssetBundleGroup(abFileNames, loaded, std::move(error));
}

void Loader::LoadAssetBundleGroup(const std::vector<std::string>& abFileNames, Callback<void(Bundles)> comp,
                                  Callback<void()> error) {
  if (abFileNames.empty()) return comp({});

  struct Group {
    Bundles bundles;
    size_t unreported;
    Callback<void(Bundles)> comp;
    Callback<void()> error;

    void Report(size_t index, std::shared_ptr<ABCache> bundle) {
      bundles[index] = std::move(bundle);
      if (--unreported > 0) return;
      if (std::ranges::count(bundles, nullptr) > 0) return error();
      comp(bundles);
    }
  };
  const size_t count = abFileNames.size();
  const auto group = std::make_shared<Group>(Group{Bundles(count), count, std::move(comp), std::move(error)});
  for (size_t i = 0; i < count; ++i) {
    LoadAssetBundle(
        abFileNames[i], [group, i](std::shared_ptr<ABCache> bundle) { group->Report(i, std::move(bundle)); },
        [group, i] { group->Report(i, nullptr); });
  }
}

void Loader::UnLoadAssetWithName(const std::string& assetName) {
  if (!SingtonMng::Contains<Loader>()) return;
  auto& assetMap = Instance().assetMap;
  if (const auto known = assetMap.find(assetName); known != assetMap.end()) {
    if (--known->second->refCount > 0) return;
    assetMap.erase(known);
  }
  const std::string abName = AssetBundleManager::GetHexABName(BundleOf(assetName));
  if (SingtonMng::Contains<AssetBundleManager>()) AssetBundleManager::Instance().UnLoadAB(abName, assetName);
}

void Loader::UnLoadAsset(const Object& asset) { UnLoadAssetWithName(asset.Name()); }

void Loader::UnLoadAssetBundle(std::string_view abFileName) {
  if (!SingtonMng::Contains<AssetBundleManager>()) return;
  AssetBundleManager::Instance().UnLoadAB(AssetBundleManager::GetHexABName(abFileName));
}

std::optional<std::string> Loader::BlockLoadText(const std::string& path) {
  if (!IsUrl(path) && !FileExists(path)) return std::nullopt;
  std::optional<std::string> text = BlockLoadBytes(path);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

std::optional<std::string> Loader::BlockLoadBytes(const std::string& path) {
  if (!IsUrl(path)) return ReadFile(path);
  const WebRequest request({.url = path});
  if (request.ErrorText().empty()) return request.Body();
  LogError("{}", request.ErrorText());
  return std::nullopt;
}

Texture2D* Loader::BlockLoadTexture(const std::string& path) {
  if (!IsUrl(path)) return FileExists(path) ? &DecodeTexture(ReadFile(path), path) : nullptr;
  const WebRequest request({.url = path});
  return request.ErrorText().empty() ? &DecodeTexture(request.Body(), path) : nullptr;
}

Object* Loader::BlockLoadAsset(std::string_view assetName, const Type& type) {
  for (const std::string& path :
       AssetBundlePathDefine::SearchOrder(AssetBundlePathDefine::BundleFileName(assetName))) {
    if (AssetBundle* bundle = AssetBundle::Open(path)) return LoadAndClose(*bundle, assetName, type);
  }
  return nullptr;
}

Object* Loader::BlockLoadAssetWithPath(const std::string& path, std::string_view assetName,
                                       const Type& type) {
  AssetBundle* bundle = AssetBundle::Open(path);
  return bundle ? LoadAndClose(*bundle, assetName, type) : nullptr;
}

}  // namespace quarn
