/*
 * Switches toggles on and off and keeps a group down to one that is on. Clicks and setters go
 * through Change, which may refuse, then stores the state, updates the mark and switches the other
 * members off. A toggle is a member of its group only between OnEnable and OnDisable, so a
 * disabled one neither affects the others nor is held on by the group's rule.
 */
#include "engine/ui/controls/toggle.h"

#include <algorithm>

#include "engine/ui/events/describe_handlers.h"

namespace quarn {

QUARN_DESCRIBE(ToggleGroup, Component) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, Authored | Scripts);
  type.Method("ActiveToggle", &ToggleGroup::ActiveToggle);
}

QUARN_DESCRIBE(Toggle, Selectable) {
  type.Field("graphic", &Toggle::graphic, Authored | Scripts);
  type.Property("group", &Toggle::Group, &Toggle::SetGroup, Authored | Scripts);
  type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn, Authored | Scripts);
  type.Field("onValueChanged", &Toggle::onValueChanged, ScriptsRead);
  type.Field("onValueChangedCalls", &Toggle::onValueChangedCalls, Authored);
  type.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  DescribePointerHandlers(type);
}

Toggle* ToggleGroup::ActiveToggle() const {
  const auto found = std::ranges::find_if(members, [](const Toggle* member) { return member->IsOn(); });
  return found == members.end() ? nullptr : found->Get();
}

void Toggle::SetIsOn(bool on) {
  // A listener of the toggle that went off may have chosen yet another.
  if (Change(on) && isOn == on) Raise(*this, onValueChangedCalls, onValueChanged, on);
}

void Toggle::SetGroup(ToggleGroup* value) {
  // Must run before the assignment, since LeaveGroup removes the toggle from whatever group points
  // to.
  LeaveGroup();
  group = value;
  if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsUsable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark();
  JoinGroup();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  LeaveGroup();
}

bool Toggle::Change(bool on) {
  if (on == isOn) return false;
  const bool isGrouped = group && IsActiveAndEnabled();
  // Refuses to switch off the last toggle that is on. When B replaces A, B is already marked on,
  // so the count is 2 and A may go off.
  if (!on && isGrouped && !group->allowSwitchOff &&
      std::ranges::count_if(group->members, [](const Toggle* member) { return member->isOn; }) == 1) {
    return false;
  }

  // The state is stored before the others are switched off; they would otherwise count as the last
  // one on and refuse.
  isOn = on;
  ShowMark();
  if (on && isGrouped) SwitchOthersOff();
  return true;
}

void Toggle::ShowMark() const {
  if (graphic) graphic->SetTint(isOn ? kWhite : Color{1, 1, 1, 0});
}

void Toggle::JoinGroup() {
  if (!group) return;
  group->members.emplace_back(this);
  // A toggle that joins while on wins over the member that was on; one that joins while off
  // changes nothing.
  SwitchOthersOff();
}

void Toggle::LeaveGroup() {
  if (group) std::erase_if(group->members, [this](const Toggle* member) { return member == this; });
}

void Toggle::SwitchOthersOff() {
  // Walks a copy because listeners may change the membership. isOn is tested again for each
  // member, as a listener may have switched this toggle off meanwhile.
  for (Toggle* member : std::vector(group->members)) {
    if (isOn && member && member != this) member->SetIsOn(false);
  }
}

}  // namespace quarn
