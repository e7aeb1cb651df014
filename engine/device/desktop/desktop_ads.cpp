/*
 * Plays out a rewarded video as a series of timed listener events, without showing anything.
 * Loading hands the listener an ad, and `Show` queues that ad's events on the `StandIn` timeline.
 * The setting `adOutcome` picks which events come, and `adSeconds` when the last ones do.
 */
#include "engine/device/desktop/desktop_ads.h"

#include "engine/device/desktop/stand_in.h"

namespace quarn {
namespace {

constexpr int kNoAdCode = 1;

bool OutcomeIs(std::string_view outcome) { return StandIn::Answer("adOutcome").AsString() == outcome; }

class DesktopAd final : public RewardVideoAd {
 public:
  explicit DesktopAd(AdSlot slot) : slot(std::move(slot)) {}

  void SetShowListener(std::shared_ptr<AdShowListener> newListener) override {
    listener = std::move(newListener);
  }

  // The whole sequence is queued here at once. The closing events share one `end`, so they arrive
  // in the order they are raised: completion, reward, close. With "skip" only show and close come;
  // with "videoError" the error is the last event.
  void Show() override {
    StandIn::Receive("Show", {});
    if (!listener) return;
    const double end = StandIn::Answer("adSeconds").AsNumber();
    Raise(0, &AdShowListener::OnAdShow);
    if (OutcomeIs("videoError")) return Raise(0, &AdShowListener::OnVideoError);
    if (OutcomeIs("click")) Raise(0, &AdShowListener::OnAdVideoBarClick);
    if (!OutcomeIs("skip")) {
      Raise(end, &AdShowListener::OnVideoComplete);
      Raise(end, &AdShowListener::OnRewardVerify, true, slot.rewardAmount, slot.rewardName);
    }
    Raise(end, &AdShowListener::OnAdClose);
  }

 private:
  template <class Method, class... Args>
  void Raise(double delay, Method event, Args... args) const {
    // The action holds the listener itself and not the ad, so queued events still arrive after the
    // ad is gone or has been given another listener.
    StandIn::After(delay, [target = listener, event, args...] { ((*target).*event)(args...); });
  }

  AdSlot slot;
  std::shared_ptr<AdShowListener> listener;
};

}  // namespace

void DesktopAdLoader::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<AdLoadListener> listener) {
  const char* orientation = slot.orientation == AdSlot::Orientation::Vertical ? "vertical" : "horizontal";
  StandIn::Receive("LoadRewardVideoAd",
                   {slot.codeId, slot.supportsDeepLink, slot.imageWidth, slot.imageHeight, slot.rewardName,
                    slot.rewardAmount, slot.userId, slot.mediaExtra, orientation});
  StandIn::After(0, [slot, listener = std::move(listener)] {
    // The outcome is read when the action runs, not when the ad was requested.
    if (OutcomeIs("loadError")) return listener->OnError(kNoAdCode, "no advertisement is available");
    // The ad lives only until this action ends, so a listener must call `Show` from within its
    // callback and not keep the reference.
    DesktopAd ad(slot);
    listener->OnRewardVideoAdLoad(ad);
    listener->OnRewardVideoCached();
  });
}

}  // namespace quarn
