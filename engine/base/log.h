#pragma once

#include <fmt/core.h>

#include <exception>
#include <string_view>
#include <utility>

namespace quarn {

enum class LogLevel { Info, Warning, Error };

/// Writes one entry, to standard error behind "I ", "W " or "E ". Any thread may log.
void WriteLog(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Receives the log in place of standard error, one entry at a time.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// Redirects the log; null gives it back to standard error.
void SetLogSink(LogSink* sink);

/// The wall that errors stop at: runs `work`, and logs what it throws instead of passing it on.
/// Never widen this to `catch (...)`, which would also swallow Lua's own unwinding.
template <class Work>
void Guarded(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Error, error.what());
  }
}

}  // namespace quarn
