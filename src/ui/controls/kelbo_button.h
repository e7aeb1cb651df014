#pragma once

#include "engine/ui/controls/button.h"

namespace quarn {

/// A press-and-hold button, as for recording a voice message: sliding off and letting go cancels. It never
/// clicks.
class KelboButton : public Button {
 public:
  using Handler = Callback<void(KelboButton&)>;

  Handler startEvent;
  Handler cancelingEvent;  ///< The finger has slid off.
  Handler restartEvent;    ///< It has come back.
  Handler cancelEvent;
  Handler doneEvent;
  Handler updateEvent;  ///< In every frame, held or not.

  /// Reports the hold as done now; the release that follows is silent.
  void ForceEnd();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData&) override {}
  void Update() override { updateEvent(*this); }

 private:
  enum class Status { Idle, HeldInside, HeldOutside };

  void Cross(Status from, Status to, const Handler& handler);

  Status status = Status::Idle;
};

}  // namespace quarn
