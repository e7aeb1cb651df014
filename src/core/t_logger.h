#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

/// The scripts' front to the log. Lines read "[tag][type] message"; a missing text is written as empty.
struct TLogger {
  using Text = std::optional<std::string_view>;

  /// The file that `AddUpLogInfo` appends to; while it is empty, "upload_log.txt" in the data folder.
  static inline std::string infopath;

  static void Log(Text type, Text msg);
  static void Dbg(Text type, Text msg);

  /// Writes a warning, in spite of its name.
  static void Err(Text type, Text msg);

  /// Builds a line. The log has no colours, so the two take no part.
  static std::string BindColor(Text color1, Text color2, Text head, Text type, Text msg);

  static void AddUpLogInfo(Text line);

  /// Entry points that do nothing.
  static void LogToFile(Text /*line*/) {}
  static void Init() {}
};

}  // namespace quarn
