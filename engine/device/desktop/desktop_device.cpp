/*
 * Implements `Device` for the desktop: facts about the phone come from settings, and classes,
 * crash reporter and ads from their desktop versions. One instance is made by the first `Current`
 * and destroyed in the Shutdown phase.
 */
#include "engine/base/error.h"
#include "engine/device/desktop/desktop_ads.h"
#include "engine/device/desktop/desktop_classes.h"
#include "engine/device/desktop/desktop_crash_reporter.h"
#include "engine/device/device.h"
#include "engine/scene/frame_loop.h"

namespace quarn {
namespace {

/// A phone as the `device` settings describe it.
class DesktopDevice final : public Device {
 public:
  std::string Model() const override { return StandIn::Answer("model").AsString(); }
  std::string OperatingSystem() const override { return StandIn::Answer("os").AsString(); }

  // Text other than "wifi" and "carrier", a misspelling included, means no connection.
  Reachability InternetReachability() const override {
    const std::string& network = StandIn::Answer("network").AsString();
    if (network == "wifi") return Reachability::LocalNetwork;
    return network == "carrier" ? Reachability::CarrierNetwork : Reachability::None;
  }

  // Every caller gets the same instance, so state such as an obtained status is shared between
  // them.
  std::shared_ptr<AndroidClass> OpenClass(std::string_view name) override {
    const auto found = classes.find(name);
    if (found == classes.end()) throw Error("there is no Android class {}", name);
    return found->second;
  }

  CrashReporter& GetCrashReporter() override { return crashReporter; }
  std::unique_ptr<AdLoader> CreateAdLoader() override { return std::make_unique<DesktopAdLoader>(); }

 private:
  AndroidClasses classes = MakeDesktopClasses();
  DesktopCrashReporter crashReporter;
};

std::optional<DesktopDevice> device;

const FrameTask kEndDevice(FramePhase::Shutdown, [] { device.reset(); });

}  // namespace

// References from here end with the Shutdown phase; a call after that makes a new device with
// fresh classes.
Device& Device::Current() { return device ? *device : device.emplace(); }

}  // namespace quarn
