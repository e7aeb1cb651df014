#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_importer.h"
#include "engine/scene/frame_loop.h"

namespace quarn {

class AssetBundle;

/// Opens a bundle without holding up a frame. From construction, a thread of its own reads and unpacks the
/// file and decodes every asset in it, so that loading one later only has to make its objects. A routine
/// waits with `co_await Until([&] { return request.IsDone(); })`. Destroying the request cancels it.
class BundleRequest {
 public:
  explicit BundleRequest(std::string path);
  ~BundleRequest();

  /// Turns true at the start of a frame: under a fixed step always the next one, which waits for the work.
  bool IsDone() const { return isHandedOver; }

  /// Once it is done: the open bundle, or null when the file is missing, cut short or corrupt.
  AssetBundle* Take();

 private:
  void Work(const std::stop_token& stop);
  static void HandOverFinished();

  static const FrameTask kHandOver;

  const std::string path;
  std::optional<std::vector<AssetFile>> files;
  std::vector<AssetMaker> decoded;  ///< Parallel to `files`; unset for one that is unreadable.
  std::atomic<bool> hasWorked = false;
  bool isHandedOver = false;
  std::jthread worker;  // Last, so that it is joined before the rest goes.
};

}  // namespace quarn
