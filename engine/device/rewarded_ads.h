#pragma once

#include <memory>
#include <string>

// The rewarded-video ad SDK. It calls every listener on the main thread.

namespace quarn {

/// Which advertisement to load, and what watching it earns.
struct AdSlot {
  enum class Orientation { Vertical, Horizontal };

  std::string codeId;
  bool supportsDeepLink = false;
  int imageWidth = 0;
  int imageHeight = 0;
  std::string rewardName;
  int rewardAmount = 0;
  std::string userId;
  std::string mediaExtra;
  Orientation orientation = Orientation::Vertical;
};

class AdShowListener {
 public:
  virtual ~AdShowListener() = default;

  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnRewardVerify(bool verify, int amount, const std::string& name) = 0;
};

/// A loaded video.
class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;

  virtual void SetShowListener(std::shared_ptr<AdShowListener> listener) = 0;
  virtual void Show() = 0;
};

class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;

  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(RewardVideoAd& ad) = 0;
  virtual void OnRewardVideoCached() = 0;
  virtual void OnExpressRewardVideoAdLoad(RewardVideoAd& ad) = 0;
};

class AdLoader {
 public:
  virtual ~AdLoader() = default;

  /// The listener hears of the outcome in a later frame.
  virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<AdLoadListener> listener) = 0;
};

}  // namespace quarn
