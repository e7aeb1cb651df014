/*
 * Answers the game's calls to Android classes on a desktop. Each class lists its methods in a
 * table, and `CallStatic` reports a call to `StandIn` before looking it up there. Simple queries
 * return settings at once, while logins, payments and movies report back later, through
 * `AndroidMessages` or a proxy.
 */
#include "engine/device/desktop/desktop_classes.h"

#include <set>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/clipboard.h"
#include "engine/device/desktop/stand_in.h"
#include "engine/reflect/method_table.h"
#include "engine/scene/app.h"

namespace quarn {
namespace {

using Text = const std::string&;

/// A class whose static methods are those of `Self::Methods()`.
template <class Self>
class DesktopClass : public AndroidClass {
 public:
  // The table is built on the first call and shared by all instances of `Self`. `Receive` comes
  // before the lookup, so a call to an unknown method is still reported before it fails, and a
  // method set to fail throws without running.
  Value CallStatic(std::string_view method, std::span<const Value> arguments) override {
    static const MethodTable<Self> kMethods = Self::Methods();
    StandIn::Receive(method, arguments);
    std::optional<Value> result = kMethods.TryCall(static_cast<Self&>(*this), method, arguments);
    if (!result) throw Error("the Android class {} has no method {}", Self::kName, method);
    return std::move(*result);
  }
};

class Application final : public DesktopClass<Application> {
 public:
  static constexpr std::string_view kName = "com.morvale.vorn.GameApplication";

  static MethodTable<Application> Methods() {
    return {{"addBuglyExtra", [](Application&, Text, Text) {}}};
  }
};

// Settings are looked up anew on each call, so nothing here is cached; the only state is the count
// of movies.
class GameApi final : public DesktopClass<GameApi> {
 public:
  static constexpr std::string_view kName = "com.morvale.vorn.NAPI";

  static MethodTable<GameApi> Methods() {
    return {
        {"getDeviceId", [](GameApi&, Text) { return StandIn::Answer("deviceId"); }},
        {"getAndroidId", [](GameApi&) { return StandIn::Answer("androidId"); }},
        {"getImei", [](GameApi&) { return StandIn::Answer("imei"); }},
        {"getSerial", [](GameApi&) { return StandIn::Answer("serial"); }},
        {"getMacAddress", [](GameApi&) { return StandIn::Answer("macAddress"); }},
        {"getSimOperatorName", [](GameApi&) { return StandIn::Answer("simOperatorName"); }},
        {"getLanguage", [](GameApi&) { return StandIn::Answer("language"); }},
        {"getCountry", [](GameApi&) { return StandIn::Answer("country"); }},
        {"getOSVersion", [](GameApi&) { return StandIn::Answer("osVersion"); }},
        {"getDiskFreeSizeMB", [](GameApi&) { return StandIn::Answer("diskFreeSizeMB"); }},
        {"isExistObb", [](GameApi&) { return StandIn::Answer("hasObb"); }},
        {"hasNotch", [](GameApi&) { return StandIn::Answer("hasNotch"); }},
        {"getMetaDataValue", [](GameApi&, Text key) { return StandIn::Answer("metaData")[key]; }},
        {"getCachePath", [](GameApi&) { return CacheFolder(); }},
        {"playMovie", &GameApi::PlayMovie},
        {"isMoviePlaying", [](GameApi& self) { return self.moviesPlaying > 0; }},

        // These would leave the game.
        {"copyTextToClipboard", [](GameApi&, Text text) { Clipboard::SetText(text); }},
        {"checkPermission", [](GameApi&, Text, Text) {}},
        {"reportGEvent", [](GameApi&, Text, Text) {}},
        {"jumpToApp", [](GameApi&, Text, Text) {}},
        {"restartApplication", [](GameApi&) {}},
        {"joinQQGroup", [](GameApi&, Text) { return false; }},
        {"installApp", [](GameApi&, Text) { return false; }},
    };
  }

 private:
  // The folder is made before its path is handed out, so the caller can write into it straight
  // away.
  static std::string CacheFolder() {
    std::string folder = JoinPath(App::dataFolder, "cache");
    CreateFolder(folder);
    return folder;
  }

  // The queued action keeps the listener alive through its shared pointer, but holds `this` as a
  // bare pointer, so this object must outlive the action.
  void PlayMovie(Text file, bool /*canSkip*/, const std::shared_ptr<AndroidProxy>& listener) {
    StandIn::After(StandIn::Answer("movieSeconds").AsNumber(), [this, listener, data = Value(file)] {
      // Lowered before the callback, so that a listener which asks `isMoviePlaying` is told that
      // this movie has ended.
      --moviesPlaying;
      // The real player reports from a thread of its own. The frame waits for ours, so that runs repeat.
      std::thread([&] { Guarded([&] { listener->Invoke("callback", {&data, 1}); }); }).join();
    });
    // `After` only queues, even for zero seconds, so the count rises before the action can lower
    // it. If reading the setting throws, the count stays untouched.
    ++moviesPlaying;
  }

  // A count and not a flag, since movies may overlap: with two under way, the end of the first
  // leaves 1 and `isMoviePlaying` stays true.
  int moviesPlaying = 0;
};

// Results of logins, payments and the SDK's screens do not come back as return values. They are
// sent as messages to the object "Receiver", which needs a component with a method of the
// message's name.
class PublisherSdk final : public DesktopClass<PublisherSdk> {
 public:
  static constexpr std::string_view kName = "com.morvale.ruvosdk.RuvoSdkPlugins";

  static MethodTable<PublisherSdk> Methods() {
    using Self = PublisherSdk;
    return {
        {"login", [](Self&) { Conclude("LoginCallBack", "loginResult", "loginError"); }},
        {"reLogin", [](Self&) { LogInAgain(); }},
        {"pay", [](Self&, Text) { Conclude("PayCallBack", "payResult", "payError"); }},
        {"roleCreate", [](Self&, Text) {}},
        {"roleLogin", [](Self&, Text) {}},
        {"roleLevelUpdate", [](Self&, Text) {}},
        {"openGmPage", [](Self&) {}},
        {"getDeployId", [](Self&) { return StandIn::Answer("deployId"); }},
        {"getChannelId", [](Self&) { return StandIn::Answer("channelId"); }},
        {"isRealName", [](Self& self) { return self.Has("isRealName"); }},
        {"openRealName", [](Self& self, int) { self.Obtain("isRealName", "RealNameCallBack"); }},
        {"isBindPhone", [](Self& self) { return self.Has("isBindPhone"); }},
        {"openBindPhone", [](Self& self) { self.Obtain("isBindPhone", "BindPhoneCallBack"); }},
        {"isPermission", [](Self&, Text name) { return !StandIn::Lists("deniedPermissions", name); }},
    };
  }

 private:
  // Used where the settings hold no text of their own: for logging out and for the screens that
  // `Obtain` completes.
  static constexpr const char* kSuccess = R"({"code":0,"data":""})";

  static void Send(const char* message, Text text) { AndroidMessages::Send("Receiver", message, text); }

  /// Sends the error that the settings hold, or else their result.
  static void Conclude(const char* message, std::string_view resultKey, std::string_view errorKey) {
    // An empty error means success. With `loginError` set to "x", only `ErrorCallBack` is sent,
    // with "x", and `LoginCallBack` is not.
    if (Text error = StandIn::Answer(errorKey).AsString(); !error.empty())
      return Send("ErrorCallBack", error);
    Send(message, StandIn::Answer(resultKey).AsString());
  }

  // The logout goes first; the mailbox keeps the order of sending, so the game sees it before the
  // new login's result.
  static void LogInAgain() {
    Send("LogoutCallBack", kSuccess);
    Conclude("LoginCallBack", "loginResult", "loginError");
  }

  // True from the start if the settings say so, or once `Obtain` has run for this status.
  bool Has(std::string_view status) const {
    return obtained.contains(status) || StandIn::Answer(status).AsBool();
  }

  /// The player fills in the SDK's screen at once.
  void Obtain(std::string_view status, const char* message) {
    // Recorded before the message goes out, so a handler that asks for the status finds it set.
    obtained.insert(status);
    Send(message, kSuccess);
  }

  // Holds views and not copies, so each status must outlive the set; the callers pass string
  // literals.
  std::set<std::string_view> obtained;
};

}  // namespace

// The keys are views of the classes' constant names, which last for the whole run. Each call makes
// new instances, with no movies playing and no status obtained.
AndroidClasses MakeDesktopClasses() {
  return {{Application::kName, std::make_shared<Application>()},
          {GameApi::kName, std::make_shared<GameApi>()},
          {PublisherSdk::kName, std::make_shared<PublisherSdk>()}};
}

}  // namespace quarn
