#include "src/presentation/audio/play_sound.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/events/describe_handlers.h"
#include "src/presentation/audio/audio_manager.h"

namespace quarn {
namespace {

constexpr int kUiEffectLevel = 1;

bool HandlesClicks(Component* component) { return dynamic_cast<IPointerClickHandler*>(component) != nullptr; }

}  // namespace

QUARN_DESCRIBE(PlaySound::Trigger) {
  type.Enumerator("OnClick", PlaySound::Trigger::OnClick);
  type.Enumerator("OnEnable", PlaySound::Trigger::OnEnable);
  type.Enumerator("OnDisable", PlaySound::Trigger::OnDisable);
  type.Enumerator("OnDown", PlaySound::Trigger::OnDown);
}

QUARN_DESCRIBE(PlaySound, Component) {
  type.Field("audioClipFilter", &PlaySound::audioClipFilter, Authored | Scripts);
  type.Field("audioClip", &PlaySound::audioClip, Authored | Scripts);
  type.Field("audioClipDisabledFilter", &PlaySound::audioClipDisabledFilter, Authored | Scripts);
  type.Field("audioClipDisabled", &PlaySound::audioClipDisabled, Authored | Scripts);
  type.Field("trigger", &PlaySound::trigger, Authored | Scripts);
  type.Field("volume", &PlaySound::volume, Authored | Scripts);
  type.Method("Play", &PlaySound::Play);
  DescribePointerHandlers(type);
}

void PlaySound::OnCreate() {
  btn = Owner().GetComponent<Button>();
  shouldDispatch = std::ranges::count_if(Owner().Components(), &HandlesClicks) <= 1;
}

void PlaySound::OnEnable() {
  if (trigger == Trigger::OnEnable) Play();
}

void PlaySound::OnDisable() {
  if (trigger == Trigger::OnDisable) Play();
}

void PlaySound::OnPointerClick(const PointerEventData& event) {
  if (trigger == Trigger::OnClick) {
    const bool isRefused = btn && !audioClipDisabled.empty() && !btn->Interactable();
    PlayEffect(isRefused ? audioClipDisabled : audioClip);
  }
  PassOn(&IPointerClickHandler::OnPointerClick, event);
}

void PlaySound::OnPointerDown(const PointerEventData& event) {
  if (trigger == Trigger::OnDown) Play();
  PassOn(&IPointerDownHandler::OnPointerDown, event);
}

void PlaySound::PlayEffect(const std::string& clipName) const {
  if (AudioManager::instance) AudioManager::instance->PlayEffect(clipName, volume, kUiEffectLevel);
}

template <class Handler>
void PlaySound::PassOn(void (Handler::*handle)(const PointerEventData&),
                       const PointerEventData& event) const {
  if (shouldDispatch) SendPointerEvent(FindHandlerObject<Handler>(Owner().Parent()), handle, event);
}

}  // namespace quarn
