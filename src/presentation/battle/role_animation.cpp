/*
 * Maps each action to a clip, a speed and a loop rule, and plays it on the model's `Animation`.
 * Playing, timing and pausing all go through `StateOf`, so an action without a clip is handled in
 * the same way everywhere, and `type` tells which clip the calls without an argument mean.
 */
#include "src/presentation/battle/role_animation.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

// At the default speed of 0.5 a clip of 1 second lasts 2 seconds; at the 2 of `Die` it lasts half
// a second.
struct Action {
  const char* name;
  std::string_view clip;
  float speed = 0.5f;
  bool loops = false;
};

/// By `MapRoleActionType`.
constexpr Action kActions[] = {
    {"Attack", "attack"},  {"Spec01", "spec01"},       {"Spec02", "spec02"},
    {"Spec03", "spec03"},  {"Skill", "skill"},         {"Die", "die", 2},
    {"Hit", "hit"},        {"Run", "run", 0.5f, true}, {"Stand", "stand01", 0.5f, true},
    {"Stand2", "stand02"}, {"Win", "win", 0.5f, true}, {"Show", "kaichang"}};

const Action& ActionOf(MapRoleActionType type) { return kActions[static_cast<int>(type)]; }

}  // namespace

// The numbers come from the position in `kActions`, `Attack` being 0 and `Show` 11, so the table
// must keep the order of the enum.
QUARN_DESCRIBE(MapRoleActionType) {
  for (int value = 0; const Action& action : kActions)
    type.Enumerator(action.name, static_cast<MapRoleActionType>(value++));
}

QUARN_DESCRIBE(RoleAnimation, Component) {
  type.Field("anim", &RoleAnimation::anim, Authored | Scripts);
  type.Field("type", &RoleAnimation::type, Scripts);
  type.Field("action", &RoleAnimation::type, Authored);
  type.Field("dir", &RoleAnimation::dir, Authored | Scripts);
  type.Field("isLoop", &RoleAnimation::isLoop, Authored | Scripts);
  type.Method("PlayAnim", &RoleAnimation::PlayAnim);
  type.Method("HasAnimType", &RoleAnimation::HasAnimType);
  type.Method("IsPlaying", &RoleAnimation::IsPlaying);
  type.Method("GetAnimFinishTime", &RoleAnimation::GetAnimFinishTime);
  type.Method("GetAnimTime", &RoleAnimation::GetAnimTime);
  type.Method("Pause", &RoleAnimation::Pause);
  type.Method("Play", &RoleAnimation::Play);
}

void RoleAnimation::PlayAnim(MapRoleActionType action, int loop) {
  type = action;
  AnimationState* state = StateOf(action);
  if (!state) {
    // `type` already names the new action, so `YieldWaitFinish` finds no clip and ends at once.
    isLoop = false;
    return;
  }
  if (loop == 0 || loop == 1) isLoop = loop == 1;
  if (loop == -1) isLoop = ActionOf(action).loops;
  state->wrapMode = isLoop ? WrapMode::Loop : WrapMode::Once;
  state->speed = ActionOf(action).speed;
  anim->Play(state->name);
}

float RoleAnimation::GetAnimTime(MapRoleActionType action) const {
  const AnimationState* state = StateOf(action);
  // A clip of 2 seconds, 0.5 in and at speed 0.5, has 1.5 / 0.5 = 3 seconds left.
  return state ? (state->Length() - state->time) / state->speed : 0;
}

void RoleAnimation::Pause() const {
  if (AnimationState* state = StateOf(type)) state->speed = 0;
}

void RoleAnimation::Play() const {
  // `Pause` changed nothing but the speed, so the clip goes on from where it stood.
  if (AnimationState* state = StateOf(type)) state->speed = ActionOf(type).speed;
}

Routine RoleAnimation::YieldWaitFinish() {
  if (isLoop) {
    LogError("Please Dont use this function while the var isLoop == true");
  } else if (HasAnimType(type)) {
    // The time left is read once, when the wait begins.
    co_await Seconds(GetAnimFinishTime());
  }
}

void RoleAnimation::OnCreate() {
  // Keeps the component from starting a clip of its own beside the one for `type`.
  if (anim) anim->playAutomatically = false;
  PlayAnim(type, -1);
}

AnimationState* RoleAnimation::StateOf(MapRoleActionType action) const {
  // A state that has lost its clip counts as missing too, so callers need just one null check.
  AnimationState* state = anim ? anim->GetState(ActionOf(action).clip) : nullptr;
  return state && state->clip ? state : nullptr;
}

}  // namespace quarn
