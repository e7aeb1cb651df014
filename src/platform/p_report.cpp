#include "src/platform/p_report.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/assets/settings.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "engine/web/web_form.h"
#include "src/content/app_config.h"
#include "src/content/http_loader.h"
#include "src/content/loader.h"
#include "src/core/cryptograph_helper.h"
#include "src/platform/native_extension.h"

namespace quarn {
namespace {

using EventInfo = PReport::EventInfo;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kAction = "/api/stat/prelogin";
constexpr const char* kClientId = "TQ5";
constexpr const char* kInitEvent = "INIT";

[[maybe_unused]] const bool kHearsOfFailedChecks = [] {
  AppConfig::onVerifyAssetError = [](const std::string& reason) {
    PReport::TrackEvent("VERIFY_ASSET_ERROR", 1, reason);
  };
  return true;
}();

std::string CacheFolder() { return JoinPath(App::dataFolder, CryptographHelper::Md5String("PReport")); }

/// Gives the path of the event's file. One that cannot be written only costs the event its second chance.
std::string SaveEvent(const EventInfo& event) {
  const std::string stem =
      JoinPath(CacheFolder(), CryptographHelper::Md5String(event.event_id + event.timestamp));
  std::string path = stem;
  for (int twin = 1; FileExists(path); ++twin) path = fmt::format("{}-{}", stem, twin);
  try {
    CreateFolder(CacheFolder());
    WriteFile(path, WriteJson(ToValue(event)));
  } catch (const std::exception&) {
    return {};
  }
  return path;
}

/// False when the file is still there.
bool DeleteEvent(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return !FileExists(path);
}

std::optional<EventInfo> ParseEvent(const std::string& text) try {
  const Value json = ParseJson(text, "event");
  return EventInfo{json["event_id"].AsString(), FromValue<int>(json["event_index"]),
                   json["event_info"].AsString(), json["ext_info"].AsString(), json["timestamp"].AsString()};
} catch (const Error&) {
  return std::nullopt;
}

/// Skips a file that cannot be opened, and deletes one that holds no event.
std::optional<EventInfo> ReadEvent(const std::string& path) try {
  std::optional<EventInfo> event = ParseEvent(ReadFile(path));
  if (!event) DeleteEvent(path);
  return event;
} catch (const std::exception&) {
  return std::nullopt;
}

/// The first answer that the native extension gives to one of these names, or nothing. A query that fails, as
/// one may for want of a permission, must not hold up the reports.
std::string FirstAnswer(std::initializer_list<std::string_view> names) {
  NativeText answer;
  for (std::string_view name : names) {
    if (!answer) Guarded([&] { answer = FromValue<NativeText>(NativeExtension::TryCall(name)); });
  }
  return answer.value_or("");
}

std::string NetworkState() {
  const Reachability reachability = Device::Current().InternetReachability();
  if (reachability == Reachability::None) return "NONE";
  return reachability == Reachability::LocalNetwork ? "WIFI" : "MONET";
}

Fields FieldsOf(const EventInfo& event) {
  Fields fields{{"open_udid", FirstAnswer({"GetDeviceId"})},
                {"event_id", event.event_id},
                {"client_id", kClientId},
                {"client_ver", PReport::GetClientVer()},
                {"timestamp", event.timestamp},
                {"appid", Settings::Current().reportAppId},
                {"event_sn", std::to_string(event.event_index)},
                {"ext_info", event.ext_info},
                {"event_info", event.event_info},
                {"os_type", "android"}};
  if (event.event_id == kInitEvent) {
    fields.insert(fields.end(), {{"device_info", Device::Current().Model()},
                                 {"os", Device::Current().OperatingSystem()},
                                 {"network", NetworkState()},
                                 {"mac", FirstAnswer({"GetMacByNetworkInterface"})},
                                 {"udid", FirstAnswer({"GetIDFA", "GetImei", "GetDeviceId"})},
                                 {"language", FirstAnswer({"GetLanguage"})},
                                 {"locale", FirstAnswer({"GetLocale"})}});
  }
  return fields;
}

/// The MD5 of the key and of the values, in the order of their names.
std::string CreateSign(Fields fields) {
  std::ranges::sort(fields);
  std::string text = Settings::Current().reportKey;
  for (const auto& [name, value] : fields) text += value;
  return CryptographHelper::Md5String(text);
}

WebForm SignedForm(const Fields& fields) {
  WebForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  form.AddField("sig", CreateSign(fields));
  return form;
}

}  // namespace

QUARN_DESCRIBE(PReport) {
  type.StaticMethod("Init", &PReport::Init);
  type.StaticMethod("GetClientVer", &PReport::GetClientVer);
  type.StaticMethod("TrackEvent", [](const std::string& id, int index) { PReport::TrackEvent(id, index); });
  type.StaticMethod("TrackEvent", [](const std::string& id, int index, const NativeText& info) {
    PReport::TrackEvent(id, index, info.value_or(""));
  });
  type.StaticMethod("TrackEvent",
                    [](const std::string& id, int index, const NativeText& info, const NativeText& extInfo) {
                      PReport::TrackEvent(id, index, info.value_or(""), extInfo.value_or(""));
                    });
}

QUARN_DESCRIBE(PReport::EventInfo) {
  type.Internal();
  type.Field("event_id", &EventInfo::event_id, Authored);
  type.Field("event_index", &EventInfo::event_index, Authored);
  type.Field("event_info", &EventInfo::event_info, Authored);
  type.Field("ext_info", &EventInfo::ext_info, Authored);
  type.Field("timestamp", &EventInfo::timestamp, Authored);
}

const FrameTask PReport::kForgetQueue(FramePhase::Shutdown, [] {
  upEvents.clear();
  uploadHost = nullptr;
});

void PReport::Init() {
  if (!IsOn()) LogInfo("the event report is off: the settings name no host for it");
  TrackEvent(kInitEvent, 0);
}

void PReport::TrackEvent(std::string id, int index, std::string info, std::string extInfo) {
  // A game that does not use the report must not see its data folder grow with events that never leave.
  if (!IsOn()) return;
  Guarded([&] {
    const EventInfo event{std::move(id), index, std::move(info), std::move(extInfo),
                          std::to_string(std::time(nullptr))};
    upEvents.push_back({event, SaveEvent(event)});
    if (!uploadHost) UploadOldest();
  });
}

std::string PReport::GetClientVer() try {
  const std::string path = JoinPath(App::appFolder, AppConfig::kVersionFile);
  return ParseJson(Loader::BlockLoadText(path).value_or(""), path)["version"].AsString();
} catch (const Error&) {
  return Settings::Current().version;
}

bool PReport::IsOn() { return !Settings::Current().reportHosts.empty(); }

void PReport::ReadCache() {
  for (const std::string& name : ListFiles(CacheFolder())) {
    const std::string path = JoinPath(CacheFolder(), name);
    if (const std::optional<EventInfo> event = ReadEvent(path)) upEvents.push_back({*event, path});
  }
}

void PReport::UploadOldest() {
  if (upEvents.empty()) return;
  const WebForm form = SignedForm(FieldsOf(upEvents.front().event));
  uploadHost = &YieldHelper::Instance();
  HTTPLoader::LoadString(
      Settings::Current().reportHosts, kAction, &form, [](const std::string&) { OnAnswer(); }, &OnFailure);
}

void PReport::OnAnswer() {
  // A file that cannot be deleted would be read back and sent without end.
  if (DeleteEvent(EndUpload().path) && upEvents.empty()) ReadCache();
  UploadOldest();
}

void PReport::OnFailure() { LogWarning("{} error", EndUpload().event.event_id); }

PReport::Waiting PReport::EndUpload() {
  uploadHost = nullptr;
  Waiting sent = std::move(At(upEvents, 0));
  upEvents.pop_front();
  return sent;
}

}  // namespace quarn
