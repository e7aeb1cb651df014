/*
 * Places battle effects on units, starts them and reports when they are over. The calls that take
 * templates and two units meet in `PlayEffectsOffset`, which hands a copy of each to `PlayEffect`;
 * there `Place` sets the parent and the ends of the flight, and `PlaySingleEffect` starts the
 * copy. One routine then polls `canNext` of all the copies and makes the callback. `PlayAt` and
 * `PlayByName` need just one unit, skip `Place` and make no callback.
 */
#include "src/presentation/battle/effect_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "src/content/loader.h"
#include "src/presentation/battle/battle_role.h"

namespace quarn {
namespace {

// The table is read at the enumerator's number less 1, so both must keep the same order: `Weapon`
// is 6 and reads entry 5. The entry of `Foot` is null, so it ends at `FootPoint` like a point that
// the unit lacks. The result is null for a missing role, or when the point and `heroAnim` are both
// missing.
Ref<Transform> PlacePosToTransform(PlacePos pos, const BattleRole* role) {
  if (!role) return nullptr;
  const Ref<Transform> points[] = {role->headPoint, role->bodyPoint,   role->leftHand,    role->rightHand,
                                   nullptr,         role->weaponPoint, role->weaponPoint2};
  const Ref<Transform> point = points[static_cast<int>(pos) - static_cast<int>(PlacePos::Head)];
  return point || !role->heroAnim ? point : Ref(&role->FootPoint());
}

// The parent is the host's foot, whatever point the effect is meant for; that point is handed over
// as the transform to follow.
void AttachTo(EffectInfo& effect, const BattleRole& host, Transform* followed) {
  effect.GetTransform().SetParent(&host.FootPoint(), false);
  effect.GetTransform().SetLocalEulerAngles({});
  effect.SetFollowTrans(followed);
}

void PlaySingleEffect(EffectInfo& effect, int layer) {
  effect.Owner().VisitTree(false, [layer](SceneObject& object) { object.SetLayer(layer); });
  // This must come before `Play`, which on an inactive object would only mark the effect as done.
  effect.Owner().SetActive(true);
  effect.Play();
}

/// Works out where the effect starts and ends, and puts it on its host. False when it cannot play.
bool Place(EffectInfo& effect, const BattleRole* fromRole, const BattleRole* toRole) {
  const BattleRole* host = effect.isAtkEffect ? fromRole : toRole;
  const BattleRole* other = effect.isAtkEffect ? toRole : fromRole;
  // The source is needed even when the target is the host: its foot places `Normal` effects, and
  // its layer is given to the copy.
  if (!fromRole || !host || !host->Owner().IsActiveSelf()) return false;
  effect.Owner().SetActive(false);

  const Ref<Transform> start = PlacePosToTransform(effect.putSection, host);
  // The offset counts at one end only. An attack effect has it in `from`, and `offset -
  // startOffset` leaves zero for `to`; any other has zero here and the whole offset in `to`.
  const Vector3 startOffset = effect.isAtkEffect ? effect.offset : Vector3{};
  switch (effect.showType) {
    case EffectShowType::Center:
      effect.GetTransform().SetParent(&host->FootPoint(), false);
      effect.GetTransform().SetRotation(Quaternion::LookRotation(host->initDir));
      effect.GetTransform().SetPosition(host->centerPos);
      break;
    case EffectShowType::VerticalFall:
      effect.from = start->TransformPoint(kUp * effect.ctrlParam + startOffset);
      break;
    case EffectShowType::Normal:
      effect.from = fromRole->FootPoint().TransformPoint(startOffset);
      break;
    default:
      effect.from = start->TransformPoint(startOffset);
  }
  if (effect.showType != EffectShowType::Normal && other) {
    effect.to = PlacePosToTransform(effect.toSection, other)->TransformPoint(effect.offset - startOffset);
  }
  // A centred effect keeps the rotation set above, which `AttachTo` would reset, and gets no point
  // to follow. Without the other unit it does not play.
  if (effect.showType == EffectShowType::Center) return other != nullptr;
  AttachTo(effect, *host, start);
  return true;
}

// The list and the callback are taken by value, since the routine runs on after the caller has
// returned. An empty list is done at the first check.
Routine CallWhenDone(EffectList effects, Callback<void()> onPlayFinish) {
  const auto isDone = [](Ref<EffectInfo> effect) { return !effect || effect->canNext; };
  co_await Until([&] { return std::ranges::all_of(effects, isDone); });
  onPlayFinish();
}

}  // namespace

QUARN_DESCRIBE(EffectManager, Component) {
  type.StaticProperty("Instance", &EffectManager::Instance);
  type.Method("SingtonInit", &EffectManager::SingtonInit);
  type.Method("PlayEffects", &EffectManager::PlayEffects);
  type.Method("PlayEffectsDelay", &EffectManager::PlayEffectsDelay);
  type.Method("PlayEffectsOffset", &EffectManager::PlayEffectsOffset);
  type.Method("PlayEffectOffset", &EffectManager::PlayEffectOffset);
  type.Method("PlayEffect", &EffectManager::PlayEffect);
  type.Method("PlayAt", &EffectManager::PlayAt);
  type.Method("PlayByName", &EffectManager::PlayByName);
}

void EffectManager::PlayEffectsOffset(const EffectList& templates, Role fromRole, Role toRole, float delay,
                                      Vector3 offset, const Callback<void()>& onPlayFinish) {
  EffectList effects;
  for (const Ref<EffectInfo> info : templates) {
    if (!info || !(info->isAtkEffect ? fromRole : toRole)) return onPlayFinish();
    EffectInfo& copy = Instantiate(*info);
    // Only the copy changes: with 0.5 of its own and a `delay` of 1 it starts after 1.5 seconds,
    // while the template stays at 0.5.
    copy.startDelay += delay;
    copy.offset += offset;
    // Listed before it is played, because `PlayEffect` may destroy it; it then counts as done and
    // does not hold up the rest. The null callback below leaves the waiting to the one routine for
    // the whole list.
    effects.emplace_back(&copy);
    PlayEffect(copy, fromRole, toRole, nullptr);
  }
  WaitFor(std::move(effects), onPlayFinish);
}

void EffectManager::PlayEffectsDelay(const EffectList& templates, Role fromRole, Role toRole, float delay,
                                     const Callback<void()>& onPlayFinish) {
  PlayEffectsOffset(templates, fromRole, toRole, delay, {}, onPlayFinish);
}

void EffectManager::PlayEffects(const EffectList& templates, Role fromRole, Role toRole,
                                const Callback<void()>& onPlayFinish) {
  PlayEffectsDelay(templates, fromRole, toRole, 0, onPlayFinish);
}

void EffectManager::PlayEffectOffset(Ref<EffectInfo> info, Role fromRole, Role toRole, float delay,
                                     Vector3 offset, const Callback<void()>& onPlayFinish) {
  PlayEffectsOffset({info}, fromRole, toRole, delay, offset, onPlayFinish);
}

void EffectManager::PlayEffect(EffectInfo& effect, Role fromRole, Role toRole,
                               const Callback<void()>& onPlayFinish) {
  try {
    if (!Place(effect, fromRole, toRole)) return Destroy(&effect.Owner());
    PlaySingleEffect(effect, fromRole->Owner().Layer());
    WaitFor({&effect}, onPlayFinish);
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    LogWarning("{} (EffectInfo)", effect.Name());
    // Left behind, it would never be done, and an attack that waits for it would never end.
    if (!effect.Owner().IsDormant()) Destroy(&effect.Owner());
  }
}

void EffectManager::PlayAt(SceneObject& effectRoot, Role role) {
  effectRoot.SetActive(true);
  for (EffectInfo* effect : effectRoot.GetComponentsInChildren<EffectInfo>()) {
    effect->Owner().SetActive(false);
    // The first effect of another type ends the loop: it stays switched off, and those already
    // started play on.
    if (effect->showType != EffectShowType::Normal)
      return LogWarning("Use Play instead when showType != Normal");
    if (const Ref<Transform> start = PlacePosToTransform(effect->putSection, role)) {
      AttachTo(*effect, *role, start);
      PlaySingleEffect(*effect, role->Owner().Layer());
    } else {
      Destroy(&effect->Owner());
    }
  }
}

void EffectManager::PlayByName(const std::string& name, Role role) {
  // The load may finish after the manager is gone, so the callback holds a `Ref` and checks it
  // first.
  const auto play = [self = Ref(this), role](Object* asset) {
    auto* effectTemplate = dynamic_cast<SceneObject*>(asset);
    if (!self || !effectTemplate) return;
    SceneObject& root = Instantiate(*effectTemplate);
    self->PlayAt(root, role);
    // A root that only held the effects has given them all to the unit.
    if (root.Components().size() == 1 && root.GetTransform().ChildCount() == 0) Destroy(&root);
  };
  Loader::LoadAsset(name, play, [name] { LogError("can not find effect {}", name); });
}

void EffectManager::WaitFor(EffectList effects, const Callback<void()>& onPlayFinish) {
  if (onPlayFinish) StartRoutine(CallWhenDone(std::move(effects), onPlayFinish));
}

}  // namespace quarn
