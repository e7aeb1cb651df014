/*
 * Starts the crash reporter and plays reward videos through Lua, then compares the calls that the
 * desktop device recorded with the expected ones. `UseDevice` changes what the device answers, and
 * `TakeCalls` hands over the calls made so far. Results of a video come later, so those tests let
 * time run before they look.
 */
#include "engine/device/desktop/desktop_crash_reporter.h"
#include "engine/device/device.h"
#include "src/content/app_config.h"
#include "tests/src/platform/device_test.h"

namespace quarn {
namespace {

using SdkTest = DeviceTest;

TEST_F(SdkTest, TheCrashReporterStartsOnceAndCarriesLaterExtras) {
  scratch.Write("app/ver.txt", R"({"version": "1.2.30", "channel": "store"})");
  AppConfig::instance = &Create<AppConfig>();
  // This version differs from the one in ver.txt to show which wins: `Configure` gets 1.2.35,
  // while the channel still comes from the file.
  AppConfig::instance->version = "1.2.35";
  Lua(R"(BuglyHelper.SetExtra("early", "1")
         NativeExtension.instance:InitSDKS()
         NativeExtension.instance:InitSDKS())");
  // The list is exact and ordered, so a second start by the repeated `InitSDKS` would add calls
  // and fail. The early extra goes out before `Configure`.
  EXPECT_THAT(TakeCalls(),
              ElementsAre(R"(addBuglyExtra("early", "1"))", "SetDebugMode(false)", R"(getDeviceId("tq5"))",
                          R"(Configure("store", "1.2.35", "desktop-device", 0))",
                          R"(getMetaDataValue("BUGLY_APPID"))", R"(Start("7a41c09e2b"))", "SetExtrasSource()",
                          R"(LogInfo("Init the bugly sdk"))", R"(SetChannel("store"))"));
  EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());

  // Setting a key twice leaves one pair with the later value. The early extra is not among these,
  // as it went out through `addBuglyExtra`.
  Lua("BuglyHelper.SetExtra('k', '1') BuglyHelper.SetExtra('k', '2')");
  EXPECT_THAT(dynamic_cast<DesktopCrashReporter&>(Device::Current().GetCrashReporter()).ReportExtras(),
              ElementsAre(testing::Pair("k", "2")));
}

TEST_F(SdkTest, WithoutAManifestTheCrashReporterTakesThePackageVersion) {
  // With no `AppConfig` set up here, the version comes from ver.txt. The file has no channel,
  // which gives "default", and the missing device id is passed on as null.
  scratch.Write("app/ver.txt", R"({"version": "1.2.30"})");
  UseDevice(R"({"deviceId": null, "metaData": {"BUGLY_APPID": "own"}})");
  Lua("NativeExtension.instance:InitSDKS()");
  EXPECT_THAT(TakeCalls(),
              testing::IsSupersetOf({R"(Configure("default", "1.2.30", null, 0))", R"(Start("own"))"}));
  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("bugly idown"));
}

TEST_F(SdkTest, AVideoReportsItsOutcomeInWords) {
  // A click is told ahead of the completion, a skipped video only closes, and a failure gives
  // "Error" without a "Close".
  const struct {
    const char *outcome, *words, *error;
  } cases[] = {{"complete", "Complete Close", ""},
               {"click", "Click Complete Close", ""},
               {"skip", "Close", ""},
               {"videoError", "Error", "rewardVideoAd error"},
               {"loadError", "Error", "OnRewardError: no advertisement is available"}};
  for (const auto& [outcome, words, error] : cases) {
    UseDevice(fmt::format(R"({{"adOutcome": "{}"}})", outcome));
    Lua("words = {} CSJHelper.PlayAwardViedo('slot', 'gems', 5, 'p1', 'x', function(w) table.insert(words, "
        "w) end)");
    EXPECT_THAT(TakeCalls(),
                testing::Contains(
                    R"(LoadRewardVideoAd("slot", true, 1080, 1920, "gems", 5, "p1", "x", "vertical"))"));
    RunFor(0.5f);
    EXPECT_EQ(Eval<std::string>("table.concat(words, ' ')"), words);
    // An empty list prints as {} and a single error as { "text" }, so one comparison covers both
    // cases and also catches extra errors.
    EXPECT_EQ(testing::PrintToString(TakeErrors()), *error ? fmt::format("{{ \"{}\" }}", error) : "{}");
  }
}

TEST_F(SdkTest, AVideoThatOutlastsItsScriptsDoesNotEnterThem) {
  // The callback is Lua's own `error`. Both late calls must stop at the closed scripts, and each
  // leaves a "closed" error.
  Lua("CSJHelper.PlayAwardViedo('slot', 'gems', 5, 'p1', 'x', error)");
  CloseLua();
  RunFor(0.5f);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("closed"), HasSubstr("closed")));
}

}  // namespace
}  // namespace quarn
