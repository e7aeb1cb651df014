#pragma once

#include <string>

#include "engine/ui/controls/button.h"

namespace quarn {

/// Gives a control its sound, by the name that the audio manager knows it by. It does not swallow the clicks
/// and presses that it hears: they go on to the control above, unless its own object has another click
/// handler.
class PlaySound : public Component, public IPointerClickHandler, public IPointerDownHandler {
 public:
  enum class Trigger { OnClick, OnEnable, OnDisable, OnDown };

  std::string audioClipFilter;  ///< Only for authoring tools, like the other filter.
  std::string audioClip = "sd_btn_common_small";
  std::string audioClipDisabledFilter;
  std::string audioClipDisabled;  ///< If not empty, for a click on a button that is not interactable.
  Trigger trigger = Trigger::OnClick;
  float volume = 1;

  /// Plays `audioClip`, whatever the trigger.
  void Play() const { PlayEffect(audioClip); }

  void OnPointerClick(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Does nothing without an audio manager.
  void PlayEffect(const std::string& clipName) const;

  template <class Handler>
  void PassOn(void (Handler::*handle)(const PointerEventData&), const PointerEventData& event) const;

  Ref<Button> btn;
  bool shouldDispatch = true;
};

}  // namespace quarn
