#pragma once

#include <string>
#include <string_view>

#include "engine/device/crash_reporter.h"

namespace quarn {

/// Sets up the crash-report SDK, and keeps the extra fields that the scripts want on every report.
struct BuglyHelper {
  static constexpr std::string_view BuglyAppIDForAndroid = "7a41c09e2b";
  static constexpr std::string_view BuglyAppIDForiOS = "d3580f6c14";

  /// Reports carry the content version, or the package's when no manifest is loaded. Earlier extras are
  /// dropped.
  static void Init();

  /// Tells the Android side as well.
  static void SetExtra(const std::string& key, const std::string& value);

  /// The id that the package names, else the built-in one.
  static std::string GetBuglyAppIDForAndroid();
  static std::string GetBuglyAppIDForiOS();

  static CrashReporter::Extras MyLogCallbackExtrasHandler() { return extras; }

 private:
  static inline CrashReporter::Extras extras;
};

}  // namespace quarn
