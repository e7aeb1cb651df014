#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Calls one function of the scripts in every frame, with the frame delta.
class BattleManager : public Component {
 public:
  Callback<void(float)> onUpdate;

  /// Replaces the one before.
  void AddUpdateAction(Callback<void(float)> action) { onUpdate = std::move(action); }

  /// Empties the slot, whichever function is given.
  void RemoveUpdateAction(const Callback<void(float)>& /*action*/) { onUpdate = nullptr; }

 private:
  void Update() override;
};

/// Flags, and the points of a right turn and of an upward turn, that a scene keeps for the scripts.
class BattleHookBlock : public Component {
 public:
  bool showUp = true;
  bool showRight = true;
  bool showNormal = true;
  Vector3 turnRightStart, turnRight0, turnRight1, turnRight2, turnRightEnd;
  Vector3 turnUpStart, turnUp0, turnUp1, turnUp2, turnUpEnd;
};

/// A marker that the scripts know.
class BattleUnitTestEditor : public Component {};

}  // namespace quarn
