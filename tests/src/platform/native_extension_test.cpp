#include "src/platform/native_extension.h"

#include "engine/audio/audio_mixer.h"
#include "engine/scene/frame_loop.h"
#include "src/core/sington_mng.h"
#include "tests/src/platform/device_test.h"

namespace quarn {
namespace {

class NativeExtensionTest : public DeviceTest {
 protected:
  NativeExtensionTest() { Prepare(); }

  /// `note(name)` makes a function that writes down its calls, and `heard()` takes the notes.
  void Prepare() {
    // The notes live in a local of this chunk and vanish with the Lua state, so a test that closes
    // it has to call Prepare again.
    Lua(R"(
      call = NativeExtension.TryCall
      local notes = {}
      function note(name) return function(text) notes[#notes + 1] = name .. ":" .. text end end
      function heard() local all = table.concat(notes, " ") notes = {} return all end)");
  }

  std::string HeardAfter(const char* message, const char* text) {
    AndroidMessages::Send("Receiver", message, text);
    return Heard();
  }

  std::string Heard() {
    Frames();
    return Eval<std::string>("heard()");
  }
};

TEST_F(NativeExtensionTest, EachNameReachesItsAndroidMethod) {
  UseDevice(R"({"imei": null, "hasNotch": true, "metaData": {"K": "v"}, "deniedPermissions": ["no"]})");
  // `arguments` and `result` are Lua source pasted into one comparison. The pairs show the
  // translation: JumpToApp drops its second argument, GetLocale becomes getCountry, a surplus
  // argument is ignored, and OpenRealName with a function passes on 1.
  const struct {
    const char *arguments, *result, *androidCall;
  } cases[] = {
      {"'CopyTextToClipboard', {'t'}", "nil", R"(copyTextToClipboard("t"))"},
      {"'JumpToApp', {'a', 'i', 'w'}", "nil", R"(jumpToApp("a", "w"))"},
      {"'RestartApplication', {}", "nil", "restartApplication()"},
      {"'GetSimOperatorName', {}", "''", "getSimOperatorName()"},
      {"'GetDiskFreeSizeMB', {}", "4096", "getDiskFreeSizeMB()"},
      {"'GetDeviceId', nil", "'desktop-device'", R"(getDeviceId("tq5"))"},
      {"'GetImei'", "nil", "getImei()"},
      {"'GetMacAddress'", "'02:00:00:00:00:00'", "getMacAddress()"},
      {"'IsExistObb'", "false", "isExistObb()"},
      {"'GetLanguage', {'surplus'}", "'en'", "getLanguage()"},
      {"'GetLocale'", "'US'", "getCountry()"},
      {"'CheckPermission', {'p', 'f'}", "nil", R"(checkPermission("p", "f"))"},
      {"'GetMetaDataValue', {'K'}", "'v'", R"(getMetaDataValue("K"))"},
      {"'JoinQQGroup', {'k'}", "nil", R"(joinQQGroup("k"))"},
      {"'HasNotch'", "true", "hasNotch()"},
      {"'ReportGEvent', {'k', 'i'}", "nil", R"(reportGEvent("k", "i"))"},
      {"'GetAndroidId'", "'0123456789abcdef'", "getAndroidId()"},
      {"'GetOSVersion'", "'12'", "getOSVersion()"},
      {"'InstallAPK', {'p'}", "false", R"(installApp("p"))"},
      {"'GetCachePath'", "App.dataFolder .. '/cache'", "getCachePath()"},
      {"'RoldCreate', {'r'}", "nil", R"(roleCreate("r"))"},
      {"'RoldLogin', {'r'}", "nil", R"(roleLogin("r"))"},
      {"'RoldUpdate', {'r'}", "nil", R"(roleLevelUpdate("r"))"},
      {"'GetDeployId'", "1", "getDeployId()"},
      {"'GetChannelId'", "'desktop'", "getChannelId()"},
      {"'OpenGmPage'", "nil", "openGmPage()"},
      {"'IsRealName'", "false", "isRealName()"},
      {"'OpenRealName', {print}", "nil", "openRealName(1)"},
      {"'Login', {print, nil}", "nil", "login()"},
      {"'IsBindPhone'", "false", "isBindPhone()"},
      {"'IsPermission', {'no'}", "false", R"(isPermission("no"))"},
      {"'IsPermission', {'yes'}", "true", R"(isPermission("yes"))"},
  };
  for (const auto& [arguments, result, androidCall] : cases) {
    Lua(fmt::format("equal(call({}), {})", arguments, result));
    EXPECT_THAT(TakeCalls(), ElementsAre(androidCall));
  }

  // The path is read twice, yet one Android call is noted, so the value is kept after the first
  // read.
  Lua("equal(AssetBundlePathDefine.apkTempPath, App.dataFolder .. '/cache') "
      "assert(AssetBundlePathDefine.apkTempPath)");
  EXPECT_THAT(TakeCalls(), ElementsAre("getCachePath()"));
}

TEST_F(NativeExtensionTest, UnknownNamesAndBadArgumentsNeverReachAndroid) {
  // "getImei" is Android's spelling and not a name that scripts can call, so the answer is nil.
  // Argument positions in the errors count from 0. The refused Login and Pay had valid functions
  // among their arguments; the messages sent at the end show that none of these stayed registered.
  Lua(R"(
    equal({call("getImei", {}), call(nil, nil), NativeExtension.GetValue("x"), NativeExtension.GetValue(nil)}, {})
    local value = NativeExtension.GetValue
    equal({value("sdk_value"), value("social_type"), value("sdk_name")}, {2, 8, -1})
    equal({NativeExtension.IsFunc("Login"), NativeExtension.instance:IsFunc("Login")}, {false, false})
    local mac = NativeExtension.instance:TryCallNative("GetMacByNetworkInterface", {})
    assert(mac == "NULL" or mac:match("^[0-9A-F]*$"))

    fails("index 0", function() call("CopyTextToClipboard", {}) end)
    fails("index 0", function() call("Login", {}) end)
    fails("index 1", function() call("Pay", {"gems"}) end)
    fails("expected a boolean", function() call("PlayMovie", {"intro", true, 1}) end)
    fails("expected a string", function() call("Pay", {7, note("paid"), note("failed")}) end)
    fails("function", function() call("Login", {note("login"), {}}) end)
    fails("PayCallBack", function() NativeExtension.instance:PayCallBack("forged") end))");
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_FALSE(AudioMixer::IsPaused());
  EXPECT_EQ(HeardAfter("PayCallBack", "1") + HeardAfter("LoginCallBack", "2"), "");
}

TEST_F(NativeExtensionTest, AMoviePausesTheSoundUntilEitherRoadReportsItsEnd) {
  Lua("call('PlayMovie', {'intro', true, false})");
  EXPECT_THAT(TakeCalls(), ElementsAre(R"(playMovie("intro", true, proxy))"));
  RunFor(0.1f);
  Lua("assert(AudioMixer.pause and call('IsMoviePlaying'))");
  RunFor(0.2f);
  Lua("assert(not AudioMixer.pause and not call('IsMoviePlaying')) AudioMixer.pause = true");
  HeardAfter("PlayMovieFinish", "");
  EXPECT_FALSE(AudioMixer::IsPaused());
  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("PlayMovieFinish", "PlayMovieFinish"));

  Lua("call('PlayMovie', {'outlives its receiver', true, false}) "
      "SceneObject.Destroy(NativeExtension.instance.object)");
  RunFor(0.3f);
}

TEST_F(NativeExtensionTest, AMovieThatFailsToStartLeavesTheSoundOn) {
  UseDevice(R"({"failingCalls": ["playMovie"]})");
  Lua("fails('exception in playMovie', function() call('PlayMovie', {'intro', true, false}) end)");
  EXPECT_FALSE(AudioMixer::IsPaused());
}

TEST_F(NativeExtensionTest, ALoginIsAnsweredOnceAndNeverLogged) {
  UseDevice(R"({"loginResult": "secret"})");
  Lua("call('RegisterLogoutEvent', {note('out'), note('auto'), note('exit')}) call('Login', {note('in'), "
      "note('error')})");
  // Empty until a frame has run: the answer does not come within the call. A later LoginCallBack
  // goes to the second function of RegisterLogoutEvent, as `in` was used up by the first answer.
  Lua("equal(heard(), '')");
  EXPECT_EQ(Heard(), "in:secret");
  EXPECT_EQ(HeardAfter("LoginCallBack", "secret2"), "auto:secret2");
  EXPECT_EQ(HeardAfter("ExitGameCallback", "bye"), "exit:bye");
  EXPECT_EQ(HeardAfter("AutoLogout", "kicked"), "out:kicked");
  // Logout forgets the stored message, and the function passed with it then hears the device's
  // login result, "secret" and not "secret2".
  Lua("equal(call('GetSDKLoginMsg'), 'secret2') call('Logout', {nil, note('again')}) "
      "equal(call('GetSDKLoginMsg'), nil)");
  EXPECT_EQ(Heard(), "again:secret");
  EXPECT_THAT(TakeLog(LogLevel::Info), testing::Each(testing::Not(HasSubstr("secret"))));
}

TEST_F(NativeExtensionTest, ResultsClearWhatWasPendingButNotARetry) {
  UseDevice(R"({"payError": "declined", "payResult": "receipt"})");
  // With both an error and a result set, the error wins. It also uses up the pending functions, so
  // a late PayCallBack is silent.
  Lua("call('Pay', {'gems', note('paid'), note('error')})");
  EXPECT_EQ(Heard(), "error:declined");
  EXPECT_EQ(HeardAfter("PayCallBack", "late"), "");

  // The retry starts inside the error function of the first payment, so the pending functions must
  // be cleared before that function is called; clearing them afterwards would drop the retry's.
  // The first refusal was settled before the settings changed, so `first` stays silent.
  Lua("call('Pay', {'gems', note('first'), function() call('Pay', {'gems', note('retry'), print}) end})");
  UseDevice(R"({"payResult": "receipt"})");
  Frames();
  EXPECT_EQ(Heard(), "retry:receipt");

  Lua("call('OpenRealName', {note('name')}) call('OpenBindPhone', {note('phone')})");
  EXPECT_THAT(Heard(), testing::MatchesRegex("name:.* phone:.*"));
  EXPECT_EQ(HeardAfter("RealNameCallBack", "1") + HeardAfter("BindPhoneCallBack", "2"), "");
}

TEST_F(NativeExtensionTest, AFunctionFromBeforeARestartIsRefusedAndClearsNothing) {
  Lua("call('RegisterLogoutEvent', {note('out'), note('auto'), note('exit')})");
  // The receiver outlives the restart, and with it the functions that it got from the closed Lua
  // state. Calling one of them gives the error "closed", and the Login made after the stale
  // message is still answered.
  const Ref receiver = &NativeExtension::Instance();
  CloseLua();
  SingtonMng::Destroy();
  FrameLoop::ReloadScene();
  Frames();
  EXPECT_EQ(receiver, &NativeExtension::Instance());

  Prepare();
  AndroidMessages::Send("Receiver", "AutoLogout", "stale");
  Lua("call('Login', {note('in'), note('error')})");
  EXPECT_THAT(Heard(), testing::StartsWith("in:"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("closed")));
}

TEST_F(NativeExtensionTest, MessagesReachOnlyTheirHandlers) {
  // Makes sure that the receiver exists, so that InitSDKS reaches an object that has no handler
  // for it.
  NativeExtension::Instance();
  AndroidMessages::Send("Nobody", "PayCallBack", "");
  HeardAfter("InitSDKS", "");
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("no object Nobody"), HasSubstr("handles the message InitSDKS")));
}

}  // namespace
}  // namespace quarn
