#include "src/platform/bugly_helper.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "src/content/app_config.h"
#include "src/platform/native_extension.h"
#include "src/platform/p_report.h"

namespace quarn {
namespace {

std::string AppId(std::string_view query, std::string_view builtIn) {
  const auto id = FromValue<NativeText>(NativeExtension::TryCall(query, {"BUGLY_APPID"}));
  if (id) LogInfo("bugly id{}", *id);
  return id.value_or(std::string(builtIn));
}

}  // namespace

QUARN_DESCRIBE(BuglyHelper) {
  type.StaticField("BuglyAppIDForAndroid", &BuglyHelper::BuglyAppIDForAndroid, ScriptsRead);
  type.StaticField("BuglyAppIDForiOS", &BuglyHelper::BuglyAppIDForiOS, ScriptsRead);
  type.StaticMethod("SetExtra", &BuglyHelper::SetExtra);
}

void BuglyHelper::Init() {
  CrashReporter& sdk = Device::Current().GetCrashReporter();
  sdk.SetDebugMode(false);
  const std::string channel = AppConfig::GetChannel().value_or("");
  sdk.Configure({.channel = channel,
                 .version = AppConfig::instance ? AppConfig::instance->version : PReport::GetClientVer(),
                 .user = FromValue<NativeText>(NativeExtension::TryCall("GetDeviceId"))});
  sdk.Start(GetBuglyAppIDForAndroid());
  sdk.SetExtrasSource(&MyLogCallbackExtrasHandler);
  sdk.LogInfo("Init the bugly sdk");
  extras.clear();
  sdk.SetChannel(channel);
}

void BuglyHelper::SetExtra(const std::string& key, const std::string& value) {
  extras[key] = value;
  AndroidDevTools::CallJavaStatic("com.morvale.vorn.GameApplication", "addBuglyExtra", {key, value});
}

std::string BuglyHelper::GetBuglyAppIDForAndroid() { return AppId("GetMetaDataValue", BuglyAppIDForAndroid); }

std::string BuglyHelper::GetBuglyAppIDForiOS() { return AppId("GetPlistValue", BuglyAppIDForiOS); }

}  // namespace quarn
