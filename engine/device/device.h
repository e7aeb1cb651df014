#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/android_bridge.h"
#include "engine/device/crash_reporter.h"
#include "engine/device/rewarded_ads.h"

namespace quarn {

enum class Reachability { None, LocalNetwork, CarrierNetwork };

/// What the game runs on: the system, its Android classes and the SDKs. A build links one implementation,
/// which also defines `Current`. It is for the main thread.
class Device {
 public:
  /// Made on first use; it lasts until the engine shuts down.
  static Device& Current();

  virtual ~Device() = default;

  virtual std::string Model() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual Reachability InternetReachability() const = 0;

  /// By its full name; a missing class is an error.
  virtual std::shared_ptr<AndroidClass> OpenClass(std::string_view name) = 0;

  virtual CrashReporter& GetCrashReporter() = 0;
  virtual std::unique_ptr<AdLoader> CreateAdLoader() = 0;
};

/// The hardware address of the first network interface that the system lists, in upper-case hexadecimal;
/// empty when that interface has none. None when there is no interface, or they cannot be listed.
std::optional<std::string> FirstHardwareAddress();

}  // namespace quarn
