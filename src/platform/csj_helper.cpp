#include "src/platform/csj_helper.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr int kImageWidth = 1080;
constexpr int kImageHeight = 1920;

}  // namespace

class CSJHelper::RewardAdInteractionListener final : public AdShowListener {
 public:
  void OnAdShow() override { LogInfo("rewardVideoAd show"); }
  void OnAdVideoBarClick() override { Report(LogLevel::Info, "rewardVideoAd bar click", "Click"); }
  void OnAdClose() override { Report(LogLevel::Info, "rewardVideoAd close", "Close"); }
  void OnVideoComplete() override { Report(LogLevel::Info, "rewardVideoAd complete", "Complete"); }
  void OnVideoError() override { Report(LogLevel::Error, "rewardVideoAd error", "Error"); }

  void OnRewardVerify(bool verify, int amount, const std::string& name) override {
    LogInfo("verify:{} amount:{} name:{}", verify, amount, name);
  }

 private:
  static void Report(LogLevel level, std::string_view line, const std::string& word) {
    WriteLog(level, line);
    callback(word);
  }
};

class CSJHelper::RewardVideoAdListener final : public AdLoadListener {
 public:
  void OnError(int /*code*/, const std::string& message) override {
    LogError("OnRewardError: {}", message);
    callback("Error");
  }

  void OnRewardVideoAdLoad(RewardVideoAd& ad) override {
    LogInfo("OnRewardVideoAdLoad");
    ad.SetShowListener(std::make_shared<RewardAdInteractionListener>());
    ad.Show();
  }

  void OnRewardVideoCached() override { LogInfo("OnRewardVideoCached"); }
  void OnExpressRewardVideoAdLoad(RewardVideoAd& /*ad*/) override { LogInfo("OnRewardExpressVideoAdLoad"); }
};

QUARN_DESCRIBE(CSJHelper, Component) { type.StaticMethod("PlayAwardViedo", &CSJHelper::PlayAwardViedo); }

void CSJHelper::PlayAwardViedo(const std::string& id, const std::string& name, int count,
                               const std::string& pid, const std::string& extra, Outcome onOutcome) {
  SingtonMng::GetMono<CSJHelper>();
  callback = std::move(onOutcome);
  const AdSlot slot{.codeId = id,
                    .supportsDeepLink = true,
                    .imageWidth = kImageWidth,
                    .imageHeight = kImageHeight,
                    .rewardName = name,
                    .rewardAmount = count,
                    .userId = pid,
                    .mediaExtra = extra,
                    .orientation = AdSlot::Orientation::Vertical};
  AdNative().LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>());
}

AdLoader& CSJHelper::AdNative() {
  if (!adNative) adNative = Device::Current().CreateAdLoader();
  return *adNative;
}

}  // namespace quarn
