#pragma once

#include <optional>
#include <vector>

#include "src/presentation/battle/effect_info.h"
#include "src/presentation/battle/map_role_action_type.h"

namespace quarn {

class BattleRole;

enum class ShotType { Bullet = 1 };

/// How the blows (batters) of an attack are timed: evenly, or each by a delay of its own.
enum class BatterDelayType { Normal = 1, UnNormal };

/// The effect templates of one attack, and their rhythm. Times are seconds.
struct EffectEntity {
  EffectList atkEffects;     ///< The attacker's own.
  EffectList atkHitEffects;  ///< On a defender, at each hit.
  EffectList shotEffects;    ///< Projectiles; a hit comes when one lands.
  EffectList aimEffects;     ///< Toward every defender, at the start.
  float effectTime = 4;      ///< Only reported to the scripts.
  ShotType shotType = ShotType::Bullet;
  float shotDelay = 0;  ///< From one defender's shot to the next one's.
  BatterDelayType delayType = BatterDelayType::Normal;
  float batterDelay = 0;            ///< `Normal`: from one blow to the next.
  std::vector<float> batterDelays;  ///< `UnNormal`: of each blow; later ones reuse the last.
  std::vector<int> batterIndex;     ///< `UnNormal`: each blow's shot template, from 1.
  float startDelay = 0;
  Vector3 offset;  ///< Added to every shot's own.
};

/// Schedules the effects of a unit's attacks. What has been scheduled runs on without the unit.
class RoleEffect : public Component {
 public:
  /// Takes the defender's index, from 0.
  using DefenderCallback = Callback<void(int)>;

  /// More blows than this are a mistake, and an error.
  static constexpr int kMaxBatters = 1000;

  std::optional<EffectEntity> attackEffect;
  std::optional<EffectEntity> spec01Effect;
  std::optional<EffectEntity> spec02Effect;
  std::optional<EffectEntity> spec03Effect;
  std::optional<EffectEntity> skillEffect;

  /// Hits each defender `batterCount` times. `hitCallback` comes as a blow lands, and `finishCallback` when
  /// its hit effects are done; whatever is missing makes them come sooner, never not at all.
  void PlayAtkEffect(MapRoleActionType action, Ref<BattleRole> atkRole,
                     const std::vector<Ref<BattleRole>>& defRoles, DefenderCallback hitCallback,
                     DefenderCallback finishCallback, int batterCount) const;

  /// 0 for an action without effects.
  float GetEffectFinishTime(MapRoleActionType action) const;

 private:
  const EffectEntity* GetEffects(MapRoleActionType action) const;
};

}  // namespace quarn
