#pragma once

#include <memory>
#include <string>

#include "engine/device/rewarded_ads.h"
#include "src/core/sington_mng.h"

namespace quarn {

/// Shows rewarded videos. Granting the reward is the scripts' business.
class CSJHelper : public Component, public ISington {
 public:
  /// Hears "Click", "Complete", "Close" or "Error".
  using Outcome = Callback<void(const std::string& word)>;

  /// Loads a full-screen video for the slot `id`, and shows it as soon as it is there. `onOutcome` replaces
  /// the earlier function, also for a video that is still showing.
  static void PlayAwardViedo(const std::string& id, const std::string& name, int count,
                             const std::string& pid, const std::string& extra, Outcome onOutcome);

  /// Made on first use.
  static AdLoader& AdNative();

 private:
  class RewardVideoAdListener;
  class RewardAdInteractionListener;

  // Both outlive a restart.
  static inline Outcome callback;
  static inline std::unique_ptr<AdLoader> adNative;
};

}  // namespace quarn
