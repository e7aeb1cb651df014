/*
 * Turns one attack into a schedule of effects, and reports hits and finishes to the caller as they
 * come about. `RoleEffect::PlayAtkEffect` checks the request, copies the template and the
 * callbacks into a shared `Attack`, and starts it. From there control passes through the callbacks
 * of `EffectManager`: a shot that lands, or the end of the attacker's own effects, leads to
 * `PlayDefEffect`, which reports the hit and then the finish. The callbacks that go on using the
 * `Attack` hold a shared pointer to it, so it lives as long as they wait.
 */
#include "src/presentation/battle/role_effect.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "src/presentation/battle/battle_role.h"
#include "src/presentation/battle/effect_manager.h"

namespace quarn {
namespace {

/// One attack in progress. Its waits share it, so that it outlives the attacker.
struct Attack : std::enable_shared_from_this<Attack> {
  // A copy of the template, because the unit that owns the original may be gone before the last
  // shot lands.
  EffectEntity entity;
  Ref<BattleRole> attacker;
  std::vector<Ref<BattleRole>> defenders;
  RoleEffect::DefenderCallback onHit;
  RoleEffect::DefenderCallback onFinish;
  int batters = 0;

  // With neither shots nor attacker's effects there is nothing to wait for, so the blows land
  // before this returns. With attacker's effects alone they land together when those report back;
  // with shots each lands on its own.
  void Play() const {
    if (entity.shotEffects.empty() && entity.atkEffects.empty()) return HitAll();

    EffectManager& manager = EffectManager::Instance();
    // The attacker's effects are directed at the first defender, or at null when the list is
    // empty.
    const Ref<BattleRole> first = defenders.empty() ? nullptr : defenders.front();
    if (entity.shotEffects.empty()) {
      manager.PlayEffects(entity.atkEffects, attacker, first,
                          [self = shared_from_this()] { self->HitAll(); });
    } else {
      manager.PlayEffects(entity.atkEffects, attacker, first, nullptr);
      for (int batter = 0; batter < batters; ++batter) Shoot(batter);
    }
    for (const Ref<BattleRole> defender : defenders)
      manager.PlayEffects(entity.aimEffects, attacker, defender, nullptr);
  }

  // Sends one blow, a shot for each defender. In `Normal` timing, with a `startDelay` of 0.5, a
  // `batterDelay` of 0.2 and a `shotDelay` of 0.1, the shot of blow 2 at defender 1 gets a delay
  // of 0.5 + 0.4 + 0.1 = 1 second. The first shot template serves for all blows then.
  void Shoot(int batter) const {
    Ref<EffectInfo> shot = entity.shotEffects.front();
    float delay = entity.startDelay;
    if (entity.delayType == BatterDelayType::Normal) {
      delay += static_cast<float>(batter) * entity.batterDelay;
    } else {
      // Needs at least one delay, or the subtraction would wrap around; `HasTimesForItsShots` has
      // seen to that. With two delays, blow 5 uses entry 1. The delays count from `startDelay`,
      // not from the blow before.
      const size_t entry = std::min<size_t>(batter, entity.batterDelays.size() - 1);
      // Template numbers start at 1 and are forced into range: with three templates, 0 becomes 1
      // and 9 becomes 3.
      const auto number = Clamp<int64_t>(entity.batterIndex[entry], 1, std::ssize(entity.shotEffects));
      shot = entity.shotEffects[number - 1];
      delay += entity.batterDelays[entry];
    }
    for (int index = 0; index < std::ssize(defenders); ++index) {
      EffectManager::Instance().PlayEffectOffset(
          shot, attacker, defenders[index], delay + static_cast<float>(index) * entity.shotDelay,
          entity.offset, [self = shared_from_this(), index] { self->PlayDefEffect(index); });
    }
  }

  // One blow goes round the defenders before the next begins, so two blows on two defenders report
  // 0, 1, 0, 1.
  void HitAll() const {
    for (int batter = 0; batter < batters; ++batter) {
      for (int index = 0; index < std::ssize(defenders); ++index) PlayDefEffect(index);
    }
  }

  // The hit is reported before the finish, and both come once per blow: three blows on a defender
  // bring three finishes.
  void PlayDefEffect(int index) const {
    onHit(index);
    if (entity.atkHitEffects.empty()) return onFinish(index);
    // Takes copies of the callback and the index, which is all that the finish needs, rather than
    // a hold on the whole attack.
    EffectManager::Instance().PlayEffects(entity.atkHitEffects, attacker, defenders[index],
                                          [onFinish = onFinish, index] { onFinish(index); });
  }
};

// `Shoot` reads both lists at the same entry, and that entry is bounded by `batterDelays` alone,
// so `batterIndex` must be at least as long. Neither list matters without shots or in `Normal`
// timing.
bool HasTimesForItsShots(const EffectEntity& entity) {
  return entity.shotEffects.empty() || entity.delayType == BatterDelayType::Normal ||
         (!entity.batterDelays.empty() && entity.batterIndex.size() >= entity.batterDelays.size());
}

}  // namespace

QUARN_DESCRIBE(ShotType) { type.Enumerator("Bullet", ShotType::Bullet); }

QUARN_DESCRIBE(BatterDelayType) {
  type.Enumerator("Normal", BatterDelayType::Normal);
  type.Enumerator("UnNormal", BatterDelayType::UnNormal);
}

QUARN_DESCRIBE(EffectEntity) {
  type.Field("atkEffects", &EffectEntity::atkEffects, Authored);
  type.Field("atkHitEffects", &EffectEntity::atkHitEffects, Authored);
  type.Field("shotEffects", &EffectEntity::shotEffects, Authored);
  type.Field("aimEffects", &EffectEntity::aimEffects, Authored);
  type.Field("effectTime", &EffectEntity::effectTime, Authored);
  type.Field("shotType", &EffectEntity::shotType, Authored);
  type.Field("shotDelay", &EffectEntity::shotDelay, Authored);
  type.Field("delayType", &EffectEntity::delayType, Authored);
  type.Field("batterDelay", &EffectEntity::batterDelay, Authored);
  type.Field("batterDelays", &EffectEntity::batterDelays, Authored);
  type.Field("batterIndex", &EffectEntity::batterIndex, Authored);
  type.Field("startDelay", &EffectEntity::startDelay, Authored);
  type.Field("offset", &EffectEntity::offset, Authored);
}

QUARN_DESCRIBE(RoleEffect, Component) {
  type.Field("attackEffect", &RoleEffect::attackEffect, Authored);
  type.Field("spec01Effect", &RoleEffect::spec01Effect, Authored);
  type.Field("spec02Effect", &RoleEffect::spec02Effect, Authored);
  type.Field("spec03Effect", &RoleEffect::spec03Effect, Authored);
  type.Field("skillEffect", &RoleEffect::skillEffect, Authored);
  type.Method("PlayAtkEffect", &RoleEffect::PlayAtkEffect);
  type.Method("GetEffectFinishTime", &RoleEffect::GetEffectFinishTime);
}

// Both checks come before anything is played, so an error leaves no half-started attack and no
// callback has run. A count of zero or less brings no blow, and so no callback.
void RoleEffect::PlayAtkEffect(MapRoleActionType action, Ref<BattleRole> atkRole,
                               const std::vector<Ref<BattleRole>>& defRoles, DefenderCallback hitCallback,
                               DefenderCallback finishCallback, int batterCount) const {
  if (batterCount > kMaxBatters) throw Error("{} blows are too many", batterCount);
  const auto attack = std::make_shared<Attack>();
  // An action without effects keeps the default entity. Its lists are empty, so `Play` goes
  // straight to `HitAll` and the callbacks still come.
  if (const EffectEntity* entity = GetEffects(action)) attack->entity = *entity;
  if (!HasTimesForItsShots(attack->entity)) {
    throw Error(
        "the template {} has an UnNormal attack without batterDelays, or with too short a batterIndex",
        Name());
  }
  attack->attacker = atkRole;
  attack->defenders = defRoles;
  attack->onHit = std::move(hitCallback);
  attack->onFinish = std::move(finishCallback);
  attack->batters = batterCount;
  attack->Play();
}

float RoleEffect::GetEffectFinishTime(MapRoleActionType action) const {
  const EffectEntity* entity = GetEffects(action);
  return entity ? entity->effectTime : 0;
}

// The result points into this component and must not be kept beyond it; `PlayAtkEffect` copies it
// for that reason. It is null for an action past `Skill` and for one whose effect is not set.
const EffectEntity* RoleEffect::GetEffects(MapRoleActionType action) const {
  if (action > MapRoleActionType::Skill) return nullptr;
  // In the order of the values of `MapRoleActionType`, which index it; a new action up to `Skill`
  // needs its place here.
  const std::optional<EffectEntity>* entities[] = {&attackEffect, &spec01Effect, &spec02Effect, &spec03Effect,
                                                   &skillEffect};
  const std::optional<EffectEntity>& entity = *entities[static_cast<int>(action)];
  return entity ? &*entity : nullptr;
}

}  // namespace quarn
