#include "engine/assets/bundle_request.h"

#include "engine/assets/archive.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

std::vector<BundleRequest*> unfinished;

/// An unreadable asset is not the bundle's failure: whoever loads that asset gets to hear the reason.
AssetMaker TryDecode(const AssetFile& file) {
  try {
    return AssetImporter::Decode(file);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

const FrameTask BundleRequest::kHandOver(FramePhase::Loads, &HandOverFinished);

BundleRequest::BundleRequest(std::string path)
    : path(std::move(path)), worker([this](const std::stop_token& stop) {
        Guarded([&] { Work(stop); });
        hasWorked = true;
      }) {
  unfinished.push_back(this);
}

BundleRequest::~BundleRequest() { std::erase(unfinished, this); }

void BundleRequest::Work(const std::stop_token& stop) {
  if (FileExists(path)) files = ReadArchive(ReadFile(path));
  if (!files) return;
  for (const AssetFile& file : *files) {
    if (stop.stop_requested()) return;
    decoded.push_back(TryDecode(file));
  }
}

void BundleRequest::HandOverFinished() {
  std::erase_if(unfinished, [](BundleRequest* request) {
    if (!Time::isFixedStep && !request->hasWorked) return false;
    request->worker.join();
    request->isHandedOver = true;
    return true;
  });
}

AssetBundle* BundleRequest::Take() {
  if (!isHandedOver || !files) return nullptr;
  return &Create<AssetBundle>(std::string(FileName(path)), *std::exchange(files, {}), std::move(decoded));
}

}  // namespace quarn
