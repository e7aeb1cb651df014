#pragma once

#include "engine/ui/controls/selectable.h"

namespace quarn {

class Toggle;

/// Keeps at most one of its running toggles on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  ///< Whether the toggle that is on can be switched off directly.

  /// The toggle that is on, if any.
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> members;
};

/// A control that a click switches on and off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  ///< The check mark, which shows while the toggle is on.

  /// In a group, the toggle that goes off reports before the one that comes on.
  Event<bool> onValueChanged;
  std::vector<AuthoredCall> onValueChangedCalls;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { Change(on); }

  ToggleGroup* Group() const { return group; }
  void SetGroup(ToggleGroup* value);

  void OnPointerClick(const PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// False when the toggle stays as it is.
  bool Change(bool on);
  void ShowMark() const;
  void JoinGroup();
  void LeaveGroup();
  void SwitchOthersOff();

  bool isOn = false;
  Ref<ToggleGroup> group;
};

}  // namespace quarn
