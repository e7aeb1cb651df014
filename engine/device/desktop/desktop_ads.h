#pragma once

#include "engine/device/rewarded_ads.h"

namespace quarn {

/// Draws nothing, but raises the events of a video that ends as the setting `adOutcome` says.
class DesktopAdLoader final : public AdLoader {
 public:
  void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<AdLoadListener> listener) override;
};

}  // namespace quarn
