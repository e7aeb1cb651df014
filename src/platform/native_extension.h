#pragma once

#include "src/platform/android_dev_tools.h"
#include "src/platform/native_extension_base.h"

namespace quarn {

/// The one road to the Android side, and the layer over the game's own Android class. The layers are one
/// component on the object "Receiver", which outlives restarts.
class NativeExtension : public NativeExtensionBase {
 public:
  /// Hands the Android side's `callback(data)` to a function, on the Android side's thread.
  class EventListener final : public AndroidProxy {
   public:
    explicit EventListener(Callback<void(const NativeText&)> listener)
        : AndroidProxy("com.morvale.vorn.fun.EventListener"), listener(std::move(listener)) {}

    void Invoke(std::string_view method, Arguments arguments) override;

   private:
    Callback<void(const NativeText&)> listener;
  };

  /// The component with all its layers, made first if there is none.
  static NativeExtension& Instance();

  static Value TryCall(std::string_view method, const Value::List& args = {}) {
    return Instance().TryCallNative(method, args);
  }

  static Value GetValue(std::string_view name) { return Instance().GetValueNative(name); }

  Value TryCallNative(std::string_view method, Arguments args) override;

  /// Pauses all sound until the movie has ended.
  void PlayMovie(const std::string& file, bool canSkip, bool isPause);
  bool IsMoviePlaying() { return Call<bool>("isMoviePlaying"); }

  NativeText GetDeviceId() { return Call<NativeText>("getDeviceId", {"tq5"}); }
  NativeText GetAndroidId() { return Call<NativeText>("getAndroidId"); }
  NativeText GetImei() { return Call<NativeText>("getImei"); }
  NativeText GetSerial() { return Call<NativeText>("getSerial"); }
  NativeText GetMacAddress() { return Call<NativeText>("getMacAddress"); }
  NativeText GetSimOperatorName() { return Call<NativeText>("getSimOperatorName"); }
  NativeText GetLanguage() { return Call<NativeText>("getLanguage"); }
  NativeText GetLocale() { return Call<NativeText>("getCountry"); }
  NativeText GetOSVersion() { return Call<NativeText>("getOSVersion"); }
  NativeText GetCachePath() { return Call<NativeText>("getCachePath"); }
  int GetDiskFreeSizeMB() { return Call<int>("getDiskFreeSizeMB"); }
  bool IsExistObb() { return Call<bool>("isExistObb"); }
  bool HasNotch() { return Call<bool>("hasNotch"); }

  /// From the Android manifest.
  NativeText GetMetaDataValue(const std::string& key) { return Call<NativeText>("getMetaDataValue", {key}); }

  void CopyTextToClipboard(const std::string& text) { Call("copyTextToClipboard", {text}); }
  void CheckPermission(const std::string& permission, const std::string& failText) {
    Call("checkPermission", {permission, failText});
  }
  void ReportGEvent(const std::string& key, const std::string& info) { Call("reportGEvent", {key, info}); }
  void JumpToApp(const std::string& androidUri, const std::string& /*iosUri*/, const std::string& webUrl) {
    Call("jumpToApp", {androidUri, webUrl});
  }
  void JoinQQGroup(const std::string& key) { Call("joinQQGroup", {key}); }
  void RestartApplication() { Call("restartApplication"); }
  bool InstallAPK(const std::string& path);

 private:
  static constexpr std::string_view clz_JavaClazz = "com.morvale.vorn.NAPI";

  template <class T = void>
  static T Call(std::string_view method, std::initializer_list<Value> args = {}) {
    return AndroidDevTools::CallJavaStatic<T>(clz_JavaClazz, method, args);
  }

  static inline Ref<NativeExtension> instance;
};

}  // namespace quarn
