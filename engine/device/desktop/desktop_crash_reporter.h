/*
 * Passes each SDK call to `StandIn::Receive` for reporting, and keeps only the source of the extra
 * fields, which `ReportExtras` calls on demand.
 */
#pragma once

#include "engine/device/crash_reporter.h"
#include "engine/device/desktop/stand_in.h"

namespace quarn {

/// Takes every call, and sends no report.
class DesktopCrashReporter final : public CrashReporter {
 public:
  /// The extra fields that a report would carry now.
  Extras ReportExtras() const { return extrasSource(); }

  void SetDebugMode(bool on) override { StandIn::Receive("SetDebugMode", {on}); }
  void Start(const std::string& appId) override { StandIn::Receive("Start", {appId}); }
  void LogInfo(const std::string& line) override { StandIn::Receive("LogInfo", {line}); }
  void SetChannel(const std::string& channel) override { StandIn::Receive("SetChannel", {channel}); }
  void SetUserId(const std::string& userId) override { StandIn::Receive("SetUserId", {userId}); }

  void Configure(const Defaults& defaults) override {
    // A missing user is passed as an empty `Value` instead of being left out, so the call is
    // reported with four arguments either way.
    const Value user = defaults.user ? Value(*defaults.user) : Value();
    StandIn::Receive("Configure", {defaults.channel, defaults.version, user, defaults.delay});
  }

  void SetExtrasSource(Callback<Extras()> source) override {
    // Comes first, so that when this call is set to fail, the earlier source stays in place.
    StandIn::Receive("SetExtrasSource", {});
    extrasSource = std::move(source);
  }

 private:
  Callback<Extras()> extrasSource;
};

}  // namespace quarn
