#include "src/core/t_logger.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/app.h"

namespace quarn {

QUARN_DESCRIBE(TLogger) {
  type.StaticMethod("Log", &TLogger::Log);
  type.StaticMethod("Dbg", &TLogger::Dbg);
  type.StaticMethod("Err", &TLogger::Err);
  type.StaticMethod("AddUpLogInfo", &TLogger::AddUpLogInfo);
  type.StaticMethod("Init", &TLogger::Init);
}

void TLogger::Log(Text type, Text msg) { WriteLog(LogLevel::Info, BindColor({}, {}, "Log", type, msg)); }

void TLogger::Dbg(Text type, Text msg) { WriteLog(LogLevel::Info, BindColor({}, {}, "DEBUG", type, msg)); }

void TLogger::Err(Text type, Text msg) {
  WriteLog(LogLevel::Warning, BindColor({}, {}, "FBI WARNING", type, msg));
}

std::string TLogger::BindColor(Text, Text, Text head, Text type, Text msg) {
  return fmt::format("[{}][{}] {}", head.value_or(""), type.value_or(""), msg.value_or(""));
}

void TLogger::AddUpLogInfo(Text line) {
  const std::string path = infopath.empty() ? JoinPath(App::dataFolder, "upload_log.txt") : infopath;
  AppendToFile(path, fmt::format("{}\n", line.value_or("")));
}

}  // namespace quarn
