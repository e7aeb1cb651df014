#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/core/sington_mng.h"

namespace quarn {

class ABCache;
class Texture2D;

/// The one way to content. All users of an asset share one load and one reference on its bundle; each load is
/// to be released once. Results come on the main thread, and a restart drops the loads in flight silently.
class Loader : public Component, public ISington {
 public:
  using Bundles = std::vector<std::shared_ptr<ABCache>>;

  static Loader& Instance() { return SingtonMng::GetMono<Loader>(); }

  /// `comp` runs before this returns when the asset has arrived already. A template arrives switched off. An
  /// asset that is no `type` fails; a failed load has no user left, and need not be released.
  static void LoadAsset(const std::string& name, Callback<void(Object*)> comp, Callback<void()> error,
                        const Type* type = nullptr);

  /// The file name is plain, as in "hero.ab".
  static void LoadAssetBundle(std::string_view abFileName, Callback<void(std::shared_ptr<ABCache>)> comp,
                              Callback<void()> error);

  /// Loads each asset from the bundle of its own name. They are neither counted nor switched off, and the
  /// caller releases the bundles.
  static void LoadAssetGroup(const std::vector<std::string>& names,
                             Callback<void(std::vector<Ref<Object>>)> comp, Callback<void()> error);

  /// Answers when the last bundle has; those that loaded are the caller's to release even after a failure.
  static void LoadAssetBundleGroup(const std::vector<std::string>& abFileNames, Callback<void(Bundles)> comp,
                                   Callback<void()> error);

  /// A load that is released early may still call back, if its bundle stays open for others.
  static void UnLoadAssetWithName(const std::string& assetName);
  static void UnLoadAsset(const Object& asset);
  static void UnLoadAssetBundle(std::string_view abFileName);

  // The blocking reads need no running service. A path that holds "://" is fetched from the web.

  /// None for a missing file, and after a web error, which is logged.
  static std::optional<std::string> BlockLoadText(const std::string& path);

  /// None after a web error, which is logged; a missing file is an error.
  static std::optional<std::string> BlockLoadBytes(const std::string& path);

  /// Null for a missing file and after a web error. An unreadable picture is logged, and gives one
  /// transparent texel. The texture is the caller's to destroy.
  static Texture2D* BlockLoadTexture(const std::string& path);

  /// Loads an asset from the bundle of its own name, and closes that again. The asset is the caller's to
  /// destroy.
  template <class T>
  static T* BlockLoadAsset(std::string_view assetName) {
    return static_cast<T*>(BlockLoadAsset(assetName, TypeOf<T>()));
  }

  template <class T>
  static T* BlockLoadAssetWithPath(const std::string& path, std::string_view assetName) {
    return static_cast<T*>(BlockLoadAssetWithPath(path, assetName, TypeOf<T>()));
  }

 private:
  struct AssetCache;

  Routine LoadFromBundle(std::shared_ptr<AssetCache> cache, std::shared_ptr<ABCache> bundle,
                         std::string abFileName, const Type* type);
  void Fail(AssetCache& cache);

  static Object* BlockLoadAsset(std::string_view assetName, const Type& type);
  static Object* BlockLoadAssetWithPath(const std::string& path, std::string_view assetName,
                                        const Type& type);

  std::unordered_map<std::string, std::shared_ptr<AssetCache>> assetMap;
};

}  // namespace quarn
