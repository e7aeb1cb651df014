#include "src/platform/native_extension.h"

#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/method_table.h"
#include "engine/scene/scene_object.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/platform/native_extension_plugin.h"

namespace quarn {
namespace {

[[maybe_unused]] const bool kAnswersCachePath = [] {
  AssetBundlePathDefine::askCachePath = [] { return NativeExtension::Instance().GetCachePath(); };
  return true;
}();

void FinishMovie() {
  LogInfo("PlayMovieFinish");
  AudioMixer::SetPaused(false);
}

}  // namespace

QUARN_DESCRIBE(NativeExtension, NativeExtensionBase) {
  using Self = NativeExtension;
  type.StaticProperty("instance", &Self::Instance);
  type.StaticMethod("TryCall", [](ScriptName method, ScriptArguments args) {
    return Self::TryCall(method.value_or(""), std::move(args).value_or(Value::List()));
  });
  type.StaticMethod("TryCall", [](ScriptName method) { return Self::TryCall(method.value_or("")); });
  type.StaticMethod("GetValue", [](ScriptName name) { return Self::GetValue(name.value_or("")); });
  type.StaticMethod("IsFunc",
                    [](ScriptName name) { return Self::Instance().isFuncNative(name.value_or("")); });
  type.Method(
      "PlayMovieFinish", [](Self&) { FinishMovie(); }, Messages);
}

QUARN_DESCRIBE(NativeExtension::EventListener, AndroidProxy) { type.Internal(); }

void NativeExtension::EventListener::Invoke(std::string_view method, Arguments arguments) {
  if (method != "callback") throw Error("{} has no method {}", interfaceName, method);
  listener(FromValue<NativeText>(At(arguments, 0)));
}

NativeExtension& NativeExtension::Instance() {
  if (!instance) {
    SceneObject& receiver = SceneObject::New("Receiver");
    receiver.KeepAcrossScenes();
    instance = &receiver.AddComponent<NativeExtensionPlugin>();
  }
  return *instance;
}

Value NativeExtension::TryCallNative(std::string_view method, Arguments args) {
  using Self = NativeExtension;
  static const MethodTable<Self> kOperations{
      {"PlayMovie", &Self::PlayMovie},
      {"IsMoviePlaying", &Self::IsMoviePlaying},
      {"GetDeviceId", &Self::GetDeviceId},
      {"GetAndroidId", &Self::GetAndroidId},
      {"GetImei", &Self::GetImei},
      {"GetMacAddress", &Self::GetMacAddress},
      {"GetSimOperatorName", &Self::GetSimOperatorName},
      {"GetLanguage", &Self::GetLanguage},
      {"GetLocale", &Self::GetLocale},
      {"GetOSVersion", &Self::GetOSVersion},
      {"GetCachePath", &Self::GetCachePath},
      {"GetDiskFreeSizeMB", &Self::GetDiskFreeSizeMB},
      {"IsExistObb", &Self::IsExistObb},
      {"HasNotch", &Self::HasNotch},
      {"GetMetaDataValue", &Self::GetMetaDataValue},
      {"CopyTextToClipboard", &Self::CopyTextToClipboard},
      {"CheckPermission", &Self::CheckPermission},
      {"ReportGEvent", &Self::ReportGEvent},
      {"JumpToApp", &Self::JumpToApp},
      {"JoinQQGroup", &Self::JoinQQGroup},
      {"RestartApplication", &Self::RestartApplication},
      {"InstallAPK", &Self::InstallAPK},
  };
  if (std::optional<Value> result = kOperations.TryCall(*this, method, args)) return std::move(*result);
  return NativeExtensionBase::TryCallNative(method, args);
}

void NativeExtension::PlayMovie(const std::string& file, bool canSkip, bool /*isPause*/) {
  const auto listener = std::make_shared<EventListener>(
      [queue = actionQueue](const NativeText&) { queue->Push(&FinishMovie); });
  const bool wasPaused = AudioMixer::IsPaused();
  AudioMixer::SetPaused(true);
  try {
    Call("playMovie", {file, canSkip, ToValue(listener)});
  } catch (const std::exception&) {
    // A movie that has not begun never ends, and would leave the game silent for good.
    AudioMixer::SetPaused(wasPaused);
    throw;
  }
}

bool NativeExtension::InstallAPK(const std::string& path) {
  LogInfo("Start Install APK{}", path);
  return Call<bool>("installApp", {path});
}

}  // namespace quarn
