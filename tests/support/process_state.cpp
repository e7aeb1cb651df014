#include "tests/support/process_state.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/device/desktop/stand_in.h"
#include "engine/lua/lua_state.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/shader.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/web/http_transfer.h"
#include "src/content/app_config.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/atlas_relative.h"
#include "src/content/http_loader.h"
#include "src/core/t_logger.h"
#include "src/devtools/vlua_break_point.h"
#include "src/net/socket.h"
#include "src/platform/native_extension.h"
#include "src/presentation/audio/audio_manager.h"
#include "src/presentation/battle/battle_role.h"
#include "src/presentation/battle/hero_3d_viewer.h"
#include "src/presentation/map/lod_ctrl.h"
#include "src/script/lua_helper.h"
#include "src/ui/animation/animation_tool.h"
#include "src/ui/animation/curve_manager.h"
#include "src/ui/controls/u_panel_gray.h"
#include "src/ui/core/notch_adjust.h"
#include "src/ui/core/t_effect_utils.h"
#include "src/ui/root/fringe_ajust.h"
#include "src/ui/text/t_text.h"

extern char** environ;

namespace quarn {

template <class T>
void ProcessState::Keep(T& variable) {
  restorers.emplace_back([&variable, saved = variable] { variable = saved; });
}

template <class... Args>
void ProcessState::Keep(Event<Args...>& event) {
  // Whatever listens now belongs to the test; the next one starts with a silent event.
  restorers.emplace_back([&event] { event = {}; });
}

ProcessState::ProcessState() {
  // The clock.
  Keep(Time::time);
  Keep(Time::deltaTime);
  Keep(Time::unscaledTime);
  Keep(Time::unscaledDeltaTime);
  Keep(Time::frameCount);
  Keep(Time::isFixedStep);
  restorers.emplace_back([scale = Time::Scale()] { Time::SetScale(scale); });
  Keep(AnimationTool::isRealTime);
  Keep(AnimationTool::isFixedUnRealTime);
  Keep(AnimationTool::timeScale);
  Keep(AnimationTool::isPaused);
  Keep(AnimationTool::waitId);

  // What the host sets up and the scripts may change.
  Keep(App::appFolder);
  Keep(App::dataFolder);
  Keep(App::exitCode);
  Keep(App::hasFailedToStart);
  Keep(App::screenshotsDue);
  Keep(FrameLoop::buildScene);
  Keep(gl::Device::openContext);
  Keep(Screen::orientation);
  Keep(AudioMixer::isHeadless);
  restorers.emplace_back([paused = AudioMixer::IsPaused()] { AudioMixer::SetPaused(paused); });
  Keep(SceneDrawer::drawsQuittingFrame);
  Keep(HttpRequest::defaultStallTimeout);

  // Counters that tests compare with a start of zero.
  Keep(RenderStats::framesDrawn);
  Keep(RenderStats::drawCalls);
  Keep(RenderStats::verticesUploaded);
  Keep(RenderStats::texelsUploaded);

  // Hooks and events.
  Keep(LuaState::loader);
  Keep(LuaState::printHook);
  Keep(LuaState::errorHook);
  Keep(AudioMixer::onMixed);
  Keep(StandIn::onCall);
  Keep(LODCtrl::LevelChangedEvent);
  Keep(TText::getValueFunc);
  Keep(AppConfig::onVerifyAssetError);
  Keep(AssetBundlePathDefine::askCachePath);
  Keep(NameLookup::resolve);

  // Settings of the drawing and of the game.
  Keep(RenderSettings::fog);
  Keep(RenderSettings::fogColor);
  Keep(RenderSettings::fogStartDistance);
  Keep(RenderSettings::fogEndDistance);
  Keep(RenderSettings::lightmaps);
  Keep(Shader::globalMaximumLOD);
  Keep(NotchAdjust::notchWidth);
  Keep(NotchAdjust::notchBg);
  Keep(NotchAdjust::isNotch);
  Keep(FringeAjust::equip);
  Keep(CurveManager::simple);
  Keep(TEffectUtils::managedMaterials);
  Keep(LODCtrl::level);
  Keep(BattleRole::cellGap);
  Keep(BattleRole::speed);
  Keep(BattleRole::attack_distance);
  Keep(BattleRole::deviation_distance);
  Keep(BattleRole::move_distance);
  Keep(Hero3DViewer::delay);
  Keep(Hero3DViewer::playListS);
  Keep(AudioManager::preName);
  Keep(HTTPLoader::retryCount);
  Keep(HTTPLoader::timeout);
  Keep(AppConfig::configAssetName);
  Keep(LuaHelper::isSimualteWeakNet);
  Keep(TLogger::infopath);
  Keep(VluaBreakPoint::port);

  // Handles of singletons and of what they load. Their targets are gone once the engine has shut down, and
  // the handles go back to empty.
  Keep(AudioManager::instance);
  Keep(UPanelGray::imageMat);
  Keep(AtlasRelative::instance);
  Keep(AppConfig::instance);

  restorers.emplace_back(
      [folder = std::filesystem::current_path()] { std::filesystem::current_path(folder); });
  KeepEnvironment();
}

namespace {

std::vector<std::string> Environment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  return variables;
}

}  // namespace

void ProcessState::KeepEnvironment() {
  restorers.emplace_back([variables = Environment()] {
    // A lookup thread that a test has left behind may still read the environment, so it is only rewritten
    // when the test has changed it.
    if (Environment() == variables) return;
    clearenv();
    for (const std::string& variable : variables) {
      const size_t equals = variable.find('=');
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  });
}

void ProcessState::Restore() {
  for (const Callback<void()>& restore : restorers) restore();
}

}  // namespace quarn
