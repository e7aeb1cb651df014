/*
 * Opens bundle files for requests and unloads them by reference count. `LoadAB` queues an entry
 * for each bundle that a request needs; `Pump` passes them to `Serve`, which has the first entry
 * of a name opened and lets later ones join it. `Report` counts a request's bundles down and
 * answers it after the last. `UnLoadAB` gives references back, but the files are closed only in
 * `AfterUpdate`, from a queue of names. `abMap` ties these steps together: it holds the one
 * current record of each name.
 */
#include "src/content/asset_bundle_manager.h"

#include <algorithm>

#include "engine/assets/bundle_request.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/quarn_alg.h"
#include "src/core/exception_handler.h"
#include "src/core/super_object_pool.h"

namespace quarn {

/// One call of `LoadAB`.
struct ABCache::Request {
  std::string main;
  std::string requester;
  Callback<void(std::shared_ptr<ABCache>)> complete;
  Callback<void()> error;
  // Starts at the number of bundles needed and falls by one with each report; at zero the request
  // is answered.
  size_t unreported = 0;
  bool hasFailed = false;
  // Given up while waiting. The request stays listed, and its references are given back when its
  // last bundle reports.
  bool isReleased = false;
};

QUARN_DESCRIBE(ABCache) {
  type.Field("abName", &ABCache::abName, ScriptsRead);
  type.Field("ab", &ABCache::ab, ScriptsRead);
  type.Field("refCount", &ABCache::refCount, ScriptsRead);
  type.Field("finish", &ABCache::finish, ScriptsRead);
  type.Field("depends", &ABCache::depends, ScriptsRead);
  type.Property("markDispose", &ABCache::MarkDispose);
}

QUARN_DESCRIBE(AssetBundleManager, Component) { type.Internal(); }

int ABCache::MarkDispose() const {
  return static_cast<int>(std::ranges::count(unanswered, true, &Request::isReleased));
}

void AssetBundleManager::SingtonInit() {
  SuperObjectPool::Create<Record>([] { return std::make_shared<ABCache>(); }, nullptr);
}

std::string AssetBundleManager::GetHexABName(std::string_view n) {
  return QuarnALG::EncodeHexString(FileStem(n)) += FileExtension(n);
}

void AssetBundleManager::LoadAB(std::string_view abFileName, Callback<void(Record)> complete,
                                Callback<void()> error, std::string requester) {
  // Looked up before anything is counted, so a refused request has no references to give back.
  const std::vector<std::string>* depends = DependsOf(abFileName);
  if (!depends) return error();

  const auto request =
      std::make_shared<Request>(Request{GetHexABName(abFileName), std::move(requester), std::move(complete),
                                        std::move(error), depends->size()});
  for (const std::string& abName : *depends) {
    const Record entry = NewRecord(abName);
    entry->listeners.push_back(request);
    // A new name keeps the entry as its record, with the one reference it was made with. For a
    // known name the record gains a reference, and the entry merely carries the listener through
    // the queue. Two requests for a bundle with one dependency give two records with two
    // references each, and four queue entries.
    const auto [known, isNew] = abMap.emplace(abName, entry);
    if (!isNew) ++known->second->refCount;
    loadingQueue.push_back(entry);
  }
  // A bundle's dependency list includes the bundle itself, so the loop has put this record into
  // the map.
  ABCache& main = *abMap.at(request->main);
  main.depends = *depends;
  main.unanswered.push_back(request);
  // Comes last because callbacks may run before it returns, and they rely on the counts and lists
  // set above.
  if (!isLoadingThreadWorking) StartRoutine(Pump());
}

/// Null, with the reason logged, for a bundle that cannot be asked for.
const std::vector<std::string>* AssetBundleManager::DependsOf(std::string_view abFileName) {
  // Built by the first call that finds a manifest and then kept, so the lists returned from it
  // stay in place.
  if (!abdm && AppConfig::instance) abdm.emplace(*AppConfig::instance->depends);
  const std::string abName = GetHexABName(abFileName);
  if (abdm && abdm->Contains(abName)) return abdm->GetDepends(abName);
  LogError("{}:{} does not exists in the filelist,please check!", abName, FileStem(abFileName));
  return nullptr;
}

Routine AssetBundleManager::Pump() {
  const ScopedValue working(isLoadingThreadWorking, true);
  while (!loadingQueue.empty()) {
    // With 15 files opening, the next entry waits for a later frame, even one that would only join
    // a record.
    if (currentLoaderNum >= maxLoaderNum) {
      co_await EndOfFrame();
      continue;
    }
    // Taken off the queue before it is served, because a callback may call `LoadAB` and add to the
    // queue.
    Record entry = std::move(loadingQueue.front());
    loadingQueue.pop_front();
    Serve(std::move(entry));
  }
}

/// The first entry of a name opens the file; later ones join it.
void AssetBundleManager::Serve(Record entry) {
  // `emplace` gives the record already known by this name, or makes this entry the record if there
  // is none.
  const Record record = abMap.emplace(entry->abName, entry).first->second;
  if (record == entry) {
    StartRoutine(Open(record));
    return;
  }
  for (const std::shared_ptr<Request>& request : entry->listeners) {
    if (record->finish) {
      Report(request, record->ab != nullptr);
    } else {
      record->listeners.push_back(request);
    }
  }
  Recycle(std::move(entry));
}

Routine AssetBundleManager::Open(Record record) {
  ++currentLoaderNum;
  // Gives the slot back however the routine ends; otherwise `Pump` would wait for it forever.
  const ScopeExit freeSlot([this] { --currentLoaderNum; });
  const std::vector<std::string> paths = AssetBundlePathDefine::SearchOrder(record->abName);
  for (const std::string& path : paths) {
    BundleRequest opening(path);
    co_await Until([&] { return opening.IsDone(); });
    record->ab = opening.Take();
    // The first path that yields a bundle wins, so an unreadable file in one folder falls through
    // to the next.
    if (record->ab) break;
  }

  if (!record->ab) {
    ExceptionHandler::HandleNormalException(
        fmt::format("{} can't be loaded and the complete event will not be dispatched!", record->abName));
  }
  // Set before anyone is told: a callback may ask for this bundle again, and `Serve` then reports
  // to it at once instead of adding a listener that nobody would call.
  record->finish = true;
  for (const auto& request : std::exchange(record->listeners, {})) Report(request, record->ab != nullptr);
}

/// Tells a request of one of its bundles, and answers it after the last.
void AssetBundleManager::Report(const std::shared_ptr<Request>& request, bool hasLoaded) {
  // One failure marks the whole request, but the answer still waits for the other bundles. With
  // three bundles the count goes 3, 2, 1, 0, and only the third report gets past the next line.
  request->hasFailed |= !hasLoaded;
  if (--request->unreported > 0 || IsEnding()) return;

  const Record main = abMap.at(request->main);
  std::erase(main->unanswered, request);
  if (!request->hasFailed && !request->isReleased) {
    // Counted before the callback, which may already release the bundle.
    ++main->answeredCount;
    return Guarded([&] { request->complete(main); });
  }
  main->hasFailedRequest |= request->hasFailed;
  Release(*main);
  // A failure that ends the wait is told even to a request that has been given up.
  if (!request->isReleased || !hasLoaded) Guarded(request->error);
}

void AssetBundleManager::UnLoadAB(const std::string& abName, std::string_view requester) {
  const Record record = Find(abName);
  if (!record) return;

  // A request that still waits keeps its references until its bundles have reported.
  const auto giveUpWaiting = [&](bool ofAnyone) {
    const auto waiting = std::ranges::find_if(record->unanswered, [&](const auto& request) {
      return !request->isReleased && (ofAnyone || request->requester == requester);
    });
    if (waiting == record->unanswered.end()) return false;
    (*waiting)->isReleased = true;
    return true;
  };
  // A named requester's waiting request goes first, even if others have been answered. With one
  // answered request and one waiting for "b", a release by "b" gives up the waiting one, while a
  // release without a name takes the answered one.
  if ((!requester.empty() || record->answeredCount == 0) && giveUpWaiting(false)) return;

  if (record->answeredCount > 0) {
    --record->answeredCount;
    Release(*record);
  } else if (!giveUpWaiting(true) && record->finish && record->unanswered.empty()) {
    // A failed request has released itself, which its user need not know.
    if (record->hasFailedRequest) return;
    // One release too many: no request stands behind it, so the dependencies are not its to give back.
    --record->refCount;
    unloadQueue.push_back(abName);
  }
}

void AssetBundleManager::Release(ABCache& main) {
  // The counts fall at once but the file stays open until the frame's updates are over, so a
  // request made in between can still take it up.
  AddToDependencies(main, -1);
  unloadQueue.push_back(main.abName);
}

void AssetBundleManager::AddToDependencies(const ABCache& main, int references) {
  // A bundle that was opened only as a dependency has no list of its own, and then only its own
  // count changes.
  for (const std::string& abName : main.depends.value_or(std::vector{main.abName})) {
    if (const Record record = Find(abName)) record->refCount += references;
  }
}

void AssetBundleManager::LockAB(std::string_view fn) {
  const Record record = Find(GetHexABName(fn));
  if (!record) throw Error("cannot lock {}: it is not loaded", fn);
  // A lock is nothing but extra references, recorded nowhere else, so each `LockAB` needs exactly
  // one `UnLockAB`.
  AddToDependencies(*record, 1);
}

bool AssetBundleManager::UnLockAB(std::string_view fn) {
  const std::string abName = GetHexABName(fn);
  if (const Record record = Find(abName)) AddToDependencies(*record, -1);
  CheckUnload(abName, true);
  return abMap.contains(abName);
}

void AssetBundleManager::AfterUpdate() {
  for (const std::string& abName : std::exchange(unloadQueue, {})) CheckUnload(abName, true);
}

void AssetBundleManager::CheckUnload(const std::string& abName, bool isMain) {
  Record record = Find(abName);
  if (!record) return;
  // Copied first, because recycling the record below clears its list. Dependencies are checked
  // without their own lists, since the main bundle's list already names all that it needs.
  const std::optional<std::vector<std::string>> depends = isMain ? record->depends : std::nullopt;

  if (record->refCount < 0) {
    ExceptionHandler::HandleImpossible(
        fmt::format("AssetBundle UnLoad AB refcout {} {}", abName, record->refCount));
  } else if (record->refCount == 0 && record->finish && record->unanswered.empty()) {
    // Leaves the map before it is recycled, as `Recycle` keeps only a record that nobody else
    // holds.
    abMap.erase(abName);
    DestroyImmediate(record->ab);
    Recycle(std::move(record));
  }

  if (!depends) return;
  for (const std::string& dependency : *depends) {
    if (dependency != abName) CheckUnload(dependency, false);
  }
}

void AssetBundleManager::Adopt(AssetBundle& bundle) {
  // Drops bundles that their users have destroyed meanwhile, so that the list does not keep
  // growing.
  std::erase(adopted, nullptr);
  adopted.emplace_back(&bundle);
}

void AssetBundleManager::OnDestroy() {
  loadingQueue.clear();
  for (const auto& [abName, record] : std::exchange(abMap, {})) {
    DestroyImmediate(record->ab);
    // A script may hold the record, and these hold script functions.
    record->listeners.clear();
    record->unanswered.clear();
  }
  for (const Ref<AssetBundle> bundle : adopted) DestroyImmediate(bundle);
}

AssetBundleManager::Record AssetBundleManager::Find(const std::string& abName) const {
  const auto entry = abMap.find(abName);
  return entry == abMap.end() ? nullptr : entry->second;
}

AssetBundleManager::Record AssetBundleManager::NewRecord(const std::string& abName) {
  Record record = SuperObjectPool::Get<Record>();
  record->abName = abName;
  record->refCount = 1;
  return record;
}

void AssetBundleManager::Recycle(Record record) {
  // One that a script still holds must not turn into another bundle's.
  if (record.use_count() > 1) return;
  *record = ABCache();
  SuperObjectPool::Push(std::move(record));
}

}  // namespace quarn
