#pragma once

#include "src/platform/native_extension.h"

namespace quarn {

/// The top layer of the native extension, over the publisher's SDK: accounts, payment and permissions. It
/// keeps the scripts' functions, and calls them with the text of the SDK's result messages.
class NativeExtensionPlugin : public NativeExtension {
 public:
  /// May be unset.
  using Handler = Callback<void(const std::string& message)>;

  Value TryCallNative(std::string_view method, Arguments args) override;
  Value GetValueNative(std::string_view name) override;

  // The functions for a login and a payment are dropped by the next login, logout, payment or error result
  // that finds a function to call. Those for the two screens serve once; the others stay until replaced.
  void Login(Handler onLogin, Handler onError);
  void Logout(Handler onLogout, Handler onLogin);
  void Pay(const std::string& info, Handler onPaid, Handler onError);
  void RegisterLogoutEvent(Handler onLogout, Handler onAutoLogin, Handler onExit);
  void OpenRealName(Handler onResult);
  void OpenBindPhone(Handler onResult);

  void RoldCreate(const std::string& info);
  void RoldLogin(const std::string& info);
  void RoldUpdate(const std::string& info);
  void OpenGmPage() { Call("openGmPage"); }

  int GetDeployId() { return Call<int>("getDeployId"); }
  NativeText GetChannelId() { return Call<NativeText>("getChannelId"); }
  bool IsRealName() { return Call<bool>("isRealName"); }
  bool IsBindPhone() { return Call<bool>("isBindPhone"); }

  /// By its full name, such as "android.permission.READ_PHONE_STATE".
  bool IsPermission(const std::string& permission) { return Call<bool>("isPermission", {permission}); }

  /// The last login result. It holds credentials, so it never goes to the log.
  NativeText GetSDKLoginMsg() const { return loginMsg; }

 private:
  friend struct Description<NativeExtensionPlugin>;

  static constexpr std::string_view javaClazz = "com.morvale.ruvosdk.RuvoSdkPlugins";

  template <class T = void>
  static T Call(std::string_view method, std::initializer_list<Value> args = {}) {
    return AndroidDevTools::CallJavaStatic<T>(javaClazz, method, args);
  }

  // The SDK's result messages.
  void LoginCallBack(const std::string& message);
  void AutoLogin(const std::string& message);
  void LogoutCallBack(const std::string& message);
  void AutoLogout(const std::string& message);
  void ErrorCallBack(const std::string& message);
  void PayCallBack(const std::string& message);
  void RealNameCallBack(const std::string& message);
  void BindPhoneCallBack(const std::string& message);
  void ExitGameCallback(const std::string& message) { exitCallBack(message); }
  void ClearCallBack();

  void ConcludeRequest(Handler handler, const std::string& message);

  Handler loginCallback;
  Handler logoutCallBack;
  Handler payCallback;
  Handler errorCallback;
  Handler realNameCallback;
  Handler bindPhoneCallBack;
  Handler autoLoginCallBack;
  Handler exitCallBack;
  NativeText loginMsg;
};

/// Records for the scripts to keep the SDK's results in.
struct JsonBean : Shared {
  int code = 0;
  NativeText data;
};

struct LoginResultData : Shared {
  bool isSuc = false;
};

}  // namespace quarn
