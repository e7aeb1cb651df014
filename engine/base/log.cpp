#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace quarn {
namespace {

std::mutex logMutex;
LogSink* logSink = nullptr;

void WriteToStandardError(LogLevel level, std::string_view text) {
  std::string entry = level == LogLevel::Info ? "I " : level == LogLevel::Warning ? "W " : "E ";
  for (char c : text) {
    entry += c;
    // Indented, so that a logged text cannot pass for an entry of its own.
    if (c == '\n') entry += "  ";
  }
  entry += '\n';
  std::fwrite(entry.data(), 1, entry.size(), stderr);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
  const std::lock_guard lock(logMutex);
  if (logSink) {
    logSink->Write(level, text);
  } else {
    WriteToStandardError(level, text);
  }
}

void SetLogSink(LogSink* sink) {
  const std::lock_guard lock(logMutex);
  logSink = sink;
}

}  // namespace quarn
