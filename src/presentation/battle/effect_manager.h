#pragma once

#include <string>

#include "src/core/sington_mng.h"
#include "src/presentation/battle/effect_info.h"

namespace quarn {

class BattleRole;

/// Copies effect templates, places them on units and tells when they are done. An effect's host is the source
/// unit for an attack effect, else the target. A destroyed effect counts as done, and the waits outlive the
/// units.
class EffectManager : public Component, public ISington {
 public:
  using Role = Ref<BattleRole>;

  static EffectManager& Instance() { return SingtonMng::GetMono<EffectManager>(); }

  /// Plays a copy of each template, with `delay` and `offset` added to its own, and calls back when all are
  /// done. At a missing template or host it calls back at once, and plays no more of them.
  void PlayEffectsOffset(const EffectList& templates, Role fromRole, Role toRole, float delay, Vector3 offset,
                         const Callback<void()>& onPlayFinish);
  void PlayEffectsDelay(const EffectList& templates, Role fromRole, Role toRole, float delay,
                        const Callback<void()>& onPlayFinish);
  void PlayEffects(const EffectList& templates, Role fromRole, Role toRole,
                   const Callback<void()>& onPlayFinish);
  void PlayEffectOffset(Ref<EffectInfo> info, Role fromRole, Role toRole, float delay, Vector3 offset,
                        const Callback<void()>& onPlayFinish);

  /// Plays an effect that is a copy already. One that cannot play is destroyed, and then there is no
  /// callback.
  void PlayEffect(EffectInfo& effect, Role fromRole, Role toRole, const Callback<void()>& onPlayFinish);

  /// Plays every effect on and below a copied object on one unit. They must all be `Normal`.
  void PlayAt(SceneObject& effectRoot, Role role);

  /// Loads a template, and plays a copy as `PlayAt` does.
  void PlayByName(const std::string& name, Role role);

 private:
  void WaitFor(EffectList effects, const Callback<void()>& onPlayFinish);
};

}  // namespace quarn
