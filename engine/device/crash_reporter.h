#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/reflect/callback.h"

namespace quarn {

/// The crash-report SDK.
class CrashReporter {
 public:
  using Extras = std::map<std::string, std::string>;

  struct Defaults {
    std::string channel;
    std::string version;
    std::optional<std::string> user;
    int delay = 0;  ///< Milliseconds until the first report may be sent.
  };

  virtual ~CrashReporter() = default;

  virtual void SetDebugMode(bool on) = 0;
  virtual void Configure(const Defaults& defaults) = 0;
  virtual void Start(const std::string& appId) = 0;

  /// `source` is asked for the extra fields of each report.
  virtual void SetExtrasSource(Callback<Extras()> source) = 0;

  /// Writes to the SDK's own log, which goes out with a report.
  virtual void LogInfo(const std::string& line) = 0;

  virtual void SetChannel(const std::string& channel) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace quarn
