/*
 * Carries the first scene from its first frame to running scripts. `OnFirstFrame` sets up
 * reporting and content, and may stop there to wipe the content and restart. Otherwise
 * `LoadSplash` leads to `Init`, either directly or from the loader's callback, and `Init` arms the
 * repair button and hands over to `VluaEntry`. The manifest in `AppConfig::instance` may be null,
 * in which case the checks that need it are passed over.
 */
#include "src/startup/begin.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/reflect/describe.h"
#include "engine/scene/app.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/screen.h"
#include "engine/ui/controls/button.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/atlas_relative.h"
#include "src/content/loader.h"
#include "src/platform/native_extension.h"
#include "src/platform/p_report.h"
#include "src/script/lua_helper.h"
#include "src/script/vlua_entry.h"
#include "src/ui/core/notch_adjust.h"
#include "src/ui/core/refer_game_objects.h"
#include "src/ui/text/t_text.h"

namespace quarn {
namespace {

constexpr const char* kSplashAsset = "first_splash";
constexpr float kRepairDelaySeconds = 5;
constexpr double kDesignWidth = 900;
constexpr double kDesignHeight = 1600;

/// Height over width, above which a screen is taken to have a notch.
constexpr float kNotchAspect = 2;

// The places of our events in the funnel.
constexpr int kPermissionStep = 100;
constexpr int kSplashStep = 500;
constexpr int kEnterStep = 1000;
constexpr int kScriptStep = 2000;
constexpr int kRepairStep = 50100;

/// A dotted version, split at its last dot.
struct Version {
  // "1.0.57" gives the head "1.0" and the tail 57. "57" and "1.0.x" are errors.
  explicit Version(const std::string& text) {
    const size_t dot = text.rfind('.');
    // Without a dot, `dot + 1` would wrap round to 0 and the whole text would be parsed, so "57"
    // would pass as a version.
    const auto number = dot == std::string::npos ? std::nullopt : ParseNumber<int>(text.substr(dot + 1));
    if (!number) throw Error("the version \"{}\" does not end in a dot and an integer", text);
    head = text.substr(0, dot);
    tail = *number;
  }

  std::string head;
  int tail;
};

// The package 1.0.9 accepts the content 1.0.9 and 1.0.10, but neither 1.0.8 nor 1.1.9. Tails are
// compared as numbers; as text, "10" would come before "9".
bool BelongsToPackage(const Version& content, const Version& package) {
  return content.head == package.head && content.tail >= package.tail;
}

// False without a manifest too, so the loader is then asked and its failure callback decides.
bool ManifestLacks(std::string_view asset) {
  return AppConfig::instance && std::ranges::count(AppConfig::instance->depends->abs,
                                                   AssetBundlePathDefine::BundleFileName(asset)) == 0;
}

void ReportMissingPermissions() {
  for (const std::string name : {"READ_PHONE_STATE", "READ_EXTERNAL_STORAGE", "WRITE_EXTERNAL_STORAGE"}) {
    // No answer from the platform is not taken for a refusal; only a definite false is reported.
    const Value granted = NativeExtension::TryCall("IsPermission", {"android.permission." + name});
    if (!granted.IsNone() && !granted.AsBool()) PReport::TrackEvent(name, kPermissionStep);
  }
}

/// Scales a screen above the design size down until one side meets it.
void FitToScreen() {
  const auto [width, height] = Screen::DisplaySize();
  // Multiplying before dividing keeps whole results whole: 1080 / 1.2f would be cut to 899.
  const auto scaled = [&](double design, double side) {
    return Vector2{static_cast<float>(width * design / side), static_cast<float>(height * design / side)};
  };
  Vector2 size{width, height};
  if (width > kDesignWidth && height > kDesignHeight) {
    // The side with the smaller ratio meets the design, so the other stays at or above it. For
    // 1080 x 2400 the ratios are 1.2 and 1.5, which gives 900 x 2000. A screen of 800 x 2000 is
    // left alone, as only one side exceeds the design.
    size = width / kDesignWidth < height / kDesignHeight ? scaled(kDesignWidth, width)
                                                         : scaled(kDesignHeight, height);
  }
  LogInfo("SetResoulution:{}", ToString(size));
  Screen::SetResolution(ToInt(size.x), ToInt(size.y));
  // Judged by the display's own size, not the scaled one: 2400 / 1080 is about 2.22, so that
  // screen counts. The flag is only ever set here, not cleared.
  if (height / width > kNotchAspect) NotchAdjust::isNotch = true;
}

void Repair() {
  PReport::TrackEvent("POP_FIX_CLICK", kRepairStep);
  for (const std::string& folder :
       {AssetBundlePathDefine::DownloadTmpPath(), AssetBundlePathDefine::DeCompressPath(),
        JoinPath(App::dataFolder, "sql_master")}) {
    LuaHelper::CheckDirectory(folder, true);
  }
  LuaHelper::ReStart();
}

/// Runs steps of the start-up. Past one that fails, the scripts never start, so the program is told so.
template <class Steps>
void RunStartSteps(const Steps& steps) {
  try {
    steps();
  } catch (...) {
    App::hasFailedToStart = true;
    throw;
  }
}

}  // namespace

QUARN_DESCRIBE(Begin, Component) { type.Internal(); }

void Begin::OnFirstFrame() {
  const auto start = [this] {
    PReport::Init();
    ReportMissingPermissions();
    PReport::TrackEvent("PLAY_SPLASH", kSplashStep);
    PReport::TrackEvent("ENTER_GAME", kEnterStep);

    AtlasRelative::Init();
    AppConfig::Init();
    // Needs the manifest that `AppConfig::Init` loads. After a wipe the scene is about to be
    // replaced, so nothing more is started in it.
    if (WipeStaleContent()) return;
    FitToScreen();
    LoadSplash();
  };
  RunStartSteps(start);
}

void Begin::LoadSplash() {
  // The loader would take it for an error, but a game need not have one.
  if (ManifestLacks(kSplashAsset)) {
    LogInfo("the content has no {}: starting without a splash", kSplashAsset);
    return Init();
  }
  // Serves success and failure alike, with null for no splash. The load may outlast this
  // component, hence the `Ref` and the check.
  const auto finish = [self = Ref(this)](Object* splash) {
    if (!self) return;
    if (splash) self->ShowSplash(static_cast<SceneObject&>(*splash));
    self->Init();
  };
  Loader::LoadAsset(
      kSplashAsset, finish, [finish] { finish(nullptr); }, &TypeOf<SceneObject>());
}

// Wipes at most once in a row. If the content still does not fit at the start after a wipe, that
// start goes on with it, since wiping again could restart the client for ever.
bool Begin::WipeStaleContent() {
  static bool hasJustWiped = false;
  // Read and cleared in one step, before any return, so the mark counts for the next start only.
  const bool followsWipe = std::exchange(hasJustWiped, false);
  if (!AppConfig::instance) return false;

  const std::string& content = AppConfig::instance->version;
  const std::string package = PReport::GetClientVer();
  if (BelongsToPackage(Version(content), Version(package))) return false;
  if (followsWipe) {
    LogError("the content {} does not belong to the package {} even after a wipe; going on with it", content,
             package);
    return false;
  }
  LuaHelper::CheckDirectory(AssetBundlePathDefine::DeCompressPath(), true);
  LuaHelper::ReStart();
  // Static, so it survives the restart. This line is still reached because `ReStart` waits for the
  // end of the frame.
  hasJustWiped = true;
  return true;
}

void Begin::ShowSplash(SceneObject& splashTemplate) {
  firstSplash = &Instantiate(splashTemplate);
  firstSplash->name = kSplashAsset;
  firstSplash->SetActive(true);
}

void Begin::Init() {
  // Guarded separately, because a call from the loader's callback can come after the guard in
  // `OnFirstFrame` has ended.
  RunStartSteps([this] {
    // The hook is static and would otherwise carry over from before a restart.
    TText::getValueFunc = nullptr;
    // Comes ahead of the SDKs and the scripts, so the button is already being armed if one of
    // those steps fails.
    StartRoutine(ArmRepairButton());
    NativeExtension::Instance().InitSDKS();
    PReport::TrackEvent("PLUGIN_FINISH", kScriptStep);
    VluaEntry::Instance().BeginLua();
    PReport::TrackEvent("LUA_FINISH", kScriptStep);
  });
}

/// A start that takes this long may be stuck on broken downloads, which the button lets the player wipe.
Routine Begin::ArmRepairButton() {
  // The button is part of the splash, so without a splash there is no repair to offer. A splash
  // that lacks the button is an error.
  if (!firstSplash) co_return;
  const auto* references = firstSplash->GetComponent<ReferGameObjects>();
  const Ref<Button> button = references ? references->Get<Button>("btn_fix") : nullptr;
  if (!button) throw Error("{} names no button \"btn_fix\"", kSplashAsset);
  button->Owner().SetActive(false);

  co_await Seconds(kRepairDelaySeconds);
  // The splash may have been destroyed during the wait, which empties the `Ref`.
  if (!button) co_return;
  button->Owner().SetActive(true);
  button->onClick.AddListener(&Repair);
}

}  // namespace quarn
