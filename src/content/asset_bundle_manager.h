#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "src/content/ab_depend_manager.h"
#include "src/core/sington_mng.h"

namespace quarn {

/// What the manager knows of one bundle. Only the manager changes it.
class ABCache : public Shared {
 public:
  std::string abName;   ///< The file name, in hex form.
  Ref<AssetBundle> ab;  ///< Empty while it loads, after a failure, and once it is unloaded.
  int refCount = 0;
  bool finish = false;  ///< The load has ended, with or without a bundle.

  /// All that it needs, itself included; set once it has been asked for by its own name.
  std::optional<std::vector<std::string>> depends;

  /// How many of the requests that still wait for it have been released already.
  int MarkDispose() const;

 private:
  friend class AssetBundleManager;

  struct Request;

  std::vector<std::shared_ptr<Request>> listeners;   ///< To be told when this file's load ends.
  std::vector<std::shared_ptr<Request>> unanswered;  ///< Those that asked for this bundle by name.
  int answeredCount = 0;                             ///< Answered, and not released yet.
  bool hasFailedRequest = false;
};

/// Owns the bundles that the loader opens. A request takes a reference on a bundle and on each that it
/// depends on, and its release gives them all back; a bundle without references is unloaded, with its assets,
/// after the frame's updates.
class AssetBundleManager : public Component, public ISington {
 public:
  /// How many files are opened at a time.
  static constexpr int maxLoaderNum = 15;

  static AssetBundleManager& Instance() { return SingtonMng::GetMono<AssetBundleManager>(); }

  /// "ui/hero.ab" gives "6865726f.ab".
  static std::string GetHexABName(std::string_view n);

  /// Loads a bundle, named as in "hero.ab", with its dependencies. One of the callbacks runs once, perhaps
  /// before this returns, unless the request is released first. A failed request releases itself.
  void LoadAB(std::string_view abFileName, Callback<void(std::shared_ptr<ABCache>)> complete,
              Callback<void()> error, std::string requester = {});

  /// Releases one request for a bundle, named in hex form. Where several wait for one bundle, as the sprites
  /// of an atlas do, `requester` says which of them is given up.
  void UnLoadAB(const std::string& abName, std::string_view requester = {});

  /// Keeps a known bundle, named as for `LoadAB`, and its dependencies open whatever is released.
  void LockAB(std::string_view fn);

  /// Unloads at once what only the lock has kept, and says whether the bundle is still known.
  bool UnLockAB(std::string_view fn);

  /// Has a bundle that was opened elsewhere unloaded by the restart, unless its user does so earlier.
  void Adopt(AssetBundle& bundle);

  void SingtonInit() override;

 private:
  using Record = std::shared_ptr<ABCache>;
  using Request = ABCache::Request;

  void AfterUpdate() override;
  void OnDestroy() override;

  Record Find(const std::string& abName) const;
  const std::vector<std::string>* DependsOf(std::string_view abFileName);
  Record NewRecord(const std::string& abName);
  static void Recycle(Record record);

  Routine Pump();
  void Serve(Record entry);
  Routine Open(Record record);
  void Report(const std::shared_ptr<Request>& request, bool hasLoaded);

  void Release(ABCache& main);
  void AddToDependencies(const ABCache& main, int references);
  void CheckUnload(const std::string& abName, bool isMain);

  std::unordered_map<std::string, Record> abMap;
  bool isLoadingThreadWorking = false;
  int currentLoaderNum = 0;
  std::deque<Record> loadingQueue;  ///< One entry for each bundle of each request.
  std::optional<ABDependManager> abdm;
  std::vector<std::string> unloadQueue;
  std::vector<Ref<AssetBundle>> adopted;
};

}  // namespace quarn
