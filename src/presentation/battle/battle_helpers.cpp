/*
 * Registers three small components with the scripts, and drives the per-frame callback of one of
 * them. `BattleManager` has a single slot, which `Update` calls with the frame delta; the other
 * two hold no logic.
 */
#include "src/presentation/battle/battle_helpers.h"

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"

namespace quarn {

QUARN_DESCRIBE(BattleManager, Component) {
  // Writing this field and calling `AddUpdateAction` fill the same slot, so whichever comes last
  // wins and the earlier function is no longer called.
  type.Field("OnUpdate", &BattleManager::onUpdate, ScriptsWrite);
  type.Method("AddUpdateAction", &BattleManager::AddUpdateAction);
  type.Method("RemoveUpdateAction", &BattleManager::RemoveUpdateAction);
}

QUARN_DESCRIBE(BattleHookBlock, Component) {
  type.Field("showUp", &BattleHookBlock::showUp, Authored | Scripts);
  type.Field("showRight", &BattleHookBlock::showRight, Authored | Scripts);
  type.Field("showNormal", &BattleHookBlock::showNormal, Authored | Scripts);
  type.Field("turnRightStart", &BattleHookBlock::turnRightStart, Authored | Scripts);
  type.Field("turnRight0", &BattleHookBlock::turnRight0, Authored | Scripts);
  type.Field("turnRight1", &BattleHookBlock::turnRight1, Authored | Scripts);
  type.Field("turnRight2", &BattleHookBlock::turnRight2, Authored | Scripts);
  type.Field("turnRightEnd", &BattleHookBlock::turnRightEnd, Authored | Scripts);
  type.Field("turnUpStart", &BattleHookBlock::turnUpStart, Authored | Scripts);
  type.Field("turnUp0", &BattleHookBlock::turnUp0, Authored | Scripts);
  type.Field("turnUp1", &BattleHookBlock::turnUp1, Authored | Scripts);
  type.Field("turnUp2", &BattleHookBlock::turnUp2, Authored | Scripts);
  type.Field("turnUpEnd", &BattleHookBlock::turnUpEnd, Authored | Scripts);
}

QUARN_DESCRIBE(BattleUnitTestEditor, Component) {}

// The slot is read anew in each frame, so a function put in by a script takes effect at the next
// `Update`.
void BattleManager::Update() { onUpdate(Time::deltaTime); }

}  // namespace quarn
