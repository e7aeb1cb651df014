#include "src/platform/native_extension_plugin.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/method_table.h"

namespace quarn {
namespace {

constexpr int kSdkValue = 2;
constexpr int kRealNameScreen = 1;
constexpr size_t kMostArguments = 3;

/// A function left over from before a restart is an error here, where a plain call would only log it: the
/// message must end without clearing anything, since the new scripts may have a request pending.
void RequireLive(const NativeExtensionPlugin::Handler& handler) {
  if (const Value script = ToValue(handler); !script.IsNone())
    script.AsScript().Read(Converter<Value>::kShape);
}

/// Lua drops the nils at the end of a list, so the functions that are missing behind another count as nil.
Value::List WithOmittedHandlers(NativeExtension::Arguments args) {
  Value::List whole(args.begin(), args.end());
  const bool endsInFunction =
      !args.empty() && args.back().Is(Value::Kind::Script) && args.back().AsScript().IsFunction();
  if (endsInFunction) whole.resize(std::max(args.size(), kMostArguments));
  return whole;
}

}  // namespace

QUARN_DESCRIBE(NativeExtensionPlugin, NativeExtension) {
  using Self = NativeExtensionPlugin;
  type.Internal();
  // Listed again, because the static of the same name in the layer below hides the base's.
  type.Method("IsFunc", [](Self& self, ScriptName name) { return self.IsFunc(name.value_or("")); });
  type.Method("LoginCallBack", &Self::LoginCallBack, Messages);
  type.Method("AutoLogin", &Self::AutoLogin, Messages);
  type.Method("LogoutCallBack", &Self::LogoutCallBack, Messages);
  type.Method("AutoLogout", &Self::AutoLogout, Messages);
  type.Method("ErrorCallBack", &Self::ErrorCallBack, Messages);
  type.Method("PayCallBack", &Self::PayCallBack, Messages);
  type.Method("RealNameCallBack", &Self::RealNameCallBack, Messages);
  type.Method("BindPhoneCallBack", &Self::BindPhoneCallBack, Messages);
  type.Method("ExitGameCallback", &Self::ExitGameCallback, Messages);
  type.Method("ClearCallBack", &Self::ClearCallBack, Messages);
}

QUARN_DESCRIBE(JsonBean) {
  type.Constructor<>();
  type.Field("code", &JsonBean::code, Scripts);
  type.Field("data", &JsonBean::data, Scripts);
}

QUARN_DESCRIBE(LoginResultData) {
  type.Constructor<>();
  type.Field("isSuc", &LoginResultData::isSuc, Scripts);
}

Value NativeExtensionPlugin::TryCallNative(std::string_view method, Arguments args) {
  using Self = NativeExtensionPlugin;
  static const MethodTable<Self> kOperations{
      {"Login", &Self::Login},
      {"Logout", &Self::Logout},
      {"Pay", &Self::Pay},
      {"RegisterLogoutEvent", &Self::RegisterLogoutEvent},
      {"OpenRealName", &Self::OpenRealName},
      {"OpenBindPhone", &Self::OpenBindPhone},
      {"RoldCreate", &Self::RoldCreate},
      {"RoldLogin", &Self::RoldLogin},
      {"RoldUpdate", &Self::RoldUpdate},
      {"OpenGmPage", &Self::OpenGmPage},
      {"GetDeployId", &Self::GetDeployId},
      {"GetChannelId", &Self::GetChannelId},
      {"IsRealName", &Self::IsRealName},
      {"IsBindPhone", &Self::IsBindPhone},
      {"IsPermission", &Self::IsPermission},
      {"GetSDKLoginMsg", &Self::GetSDKLoginMsg},
  };
  if (std::optional<Value> result = kOperations.TryCall(*this, method, WithOmittedHandlers(args))) {
    return std::move(*result);
  }
  return NativeExtension::TryCallNative(method, args);
}

Value NativeExtensionPlugin::GetValueNative(std::string_view name) {
  if (name == "sdk_value") return kSdkValue;
  if (name == "social_type") return TYPE_SOCIAL_RUVO;
  return NativeExtension::GetValueNative(name);
}

void NativeExtensionPlugin::Login(Handler onLogin, Handler onError) {
  LogInfo("Request SDK login");
  loginCallback = std::move(onLogin);
  errorCallback = std::move(onError);
  Call("login");
}

void NativeExtensionPlugin::Logout(Handler onLogout, Handler onLogin) {
  LogInfo("Request SDK logout");
  logoutCallBack = std::move(onLogout);
  loginCallback = std::move(onLogin);
  loginMsg.reset();
  Call("reLogin");
}

void NativeExtensionPlugin::Pay(const std::string& info, Handler onPaid, Handler onError) {
  LogInfo("Request SDK payment");
  payCallback = std::move(onPaid);
  errorCallback = std::move(onError);
  Call("pay", {info});
}

void NativeExtensionPlugin::RegisterLogoutEvent(Handler onLogout, Handler onAutoLogin, Handler onExit) {
  LogInfo("Register Logout Event");
  logoutCallBack = std::move(onLogout);
  autoLoginCallBack = std::move(onAutoLogin);
  exitCallBack = std::move(onExit);
}

void NativeExtensionPlugin::OpenRealName(Handler onResult) {
  realNameCallback = std::move(onResult);
  Call("openRealName", {kRealNameScreen});
}

void NativeExtensionPlugin::OpenBindPhone(Handler onResult) {
  bindPhoneCallBack = std::move(onResult);
  Call("openBindPhone");
}

void NativeExtensionPlugin::RoldCreate(const std::string& info) {
  LogInfo("RoldCreate info={}", info);
  Call("roleCreate", {info});
}

void NativeExtensionPlugin::RoldLogin(const std::string& info) {
  LogInfo("RoldLogin info={}", info);
  Call("roleLogin", {info});
}

void NativeExtensionPlugin::RoldUpdate(const std::string& info) {
  LogInfo("RoldUpdate info={}", info);
  Call("roleLevelUpdate", {info});
}

void NativeExtensionPlugin::LoginCallBack(const std::string& message) {
  LogInfo("LoginCallback ->");
  if (!loginCallback) return AutoLogin(message);
  loginMsg = message;
  ConcludeRequest(loginCallback, message);
}

void NativeExtensionPlugin::AutoLogin(const std::string& message) {
  LogInfo("AutoLogin ->");
  loginMsg = message;
  ConcludeRequest(autoLoginCallBack, message);
}

void NativeExtensionPlugin::LogoutCallBack(const std::string& message) {
  LogInfo("logoutCallBack ->{}", message);
  ConcludeRequest(logoutCallBack, message);
}

void NativeExtensionPlugin::AutoLogout(const std::string& message) {
  LogInfo("AutoLogout ->{}", message);
  ConcludeRequest(logoutCallBack, message);
}

void NativeExtensionPlugin::ErrorCallBack(const std::string& message) {
  LogInfo("ErrorCallback ->{}", message);
  ConcludeRequest(errorCallback, message);
}

void NativeExtensionPlugin::PayCallBack(const std::string& message) {
  LogInfo("PayCallback ->{}", message);
  ConcludeRequest(payCallback, message);
}

void NativeExtensionPlugin::RealNameCallBack(const std::string& message) {
  LogInfo("RealNameCallBack ->{}", message);
  RequireLive(realNameCallback);
  std::exchange(realNameCallback, nullptr)(message);
}

void NativeExtensionPlugin::BindPhoneCallBack(const std::string& message) {
  LogInfo("BindPhoneCallBack ->{}", message);
  RequireLive(bindPhoneCallBack);
  std::exchange(bindPhoneCallBack, nullptr)(message);
}

void NativeExtensionPlugin::ClearCallBack() {
  loginCallback = nullptr;
  payCallback = nullptr;
}

/// Clears before it calls, so that the function can make the next request: a retry after an error, say.
void NativeExtensionPlugin::ConcludeRequest(Handler handler, const std::string& message) {
  if (!handler) return;
  RequireLive(handler);
  ClearCallBack();
  handler(message);
}

}  // namespace quarn
