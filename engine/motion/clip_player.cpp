/*
 * Plays named clips on a tree of transforms, one clip at a time, and calls the methods that their
 * events name. Play puts the last clip's targets back at rest, notes the rest pose of the new ones
 * and poses them at once; from then on AdvanceAll moves the player each time it runs. The targets,
 * the rest poses and the clip's tracks share one index, so their order must stay the same. The
 * current state is held apart from the map of states, so it outlives its removal there until
 * another clip starts.
 */
#include "engine/motion/clip_player.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/motion/step_list.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

StepList<ClipPlayer> players;
const FrameTask kAdvanceClips(FramePhase::Clips, &ClipPlayer::AdvanceAll);

/// The overload without parameters of a described method; null when there is none.
const Callable* FindPlainMethod(const Type& type, std::string_view name) {
  const Member* member = type.FindMember(name);
  if (!member || member->kind != Member::Kind::Method || member->isStatic) return nullptr;
  // The pointer given back leads into the type's own description, so nothing is copied.
  const auto found = std::ranges::find_if(
      member->overloads, [](const Callable& overload) { return overload.parameters.empty(); });
  return found == member->overloads.end() ? nullptr : &*found;
}

}  // namespace

QUARN_DESCRIBE(AnimationState) {
  type.Property("name", [](const AnimationState& self) { return self.name; });
  type.Property("clip", [](const AnimationState& self) { return self.clip; });
  type.Property("length", &AnimationState::Length);
  type.Field("speed", &AnimationState::speed, Scripts);
  type.Field("time", &AnimationState::time, Scripts);
  type.Field("wrapMode", &AnimationState::wrapMode, Scripts);
}

// The wrap mode is copied, so a change to the state leaves the clip and other players of it alone.
AnimationState::AnimationState(std::string name, AnimationClip* clip)
    : name(std::move(name)), clip(clip), wrapMode(clip ? clip->wrapMode : WrapMode::Once) {}

QUARN_DESCRIBE(ClipPlayer, Component) {
  type.Property("clips", &ClipPlayer::GetClips, &ClipPlayer::SetClips, Authored | ScriptsRead);
  type.Field("defaultClip", &ClipPlayer::defaultClip, Authored | Scripts);
  type.Property("isPlaying", Overload<>(&ClipPlayer::IsPlaying));
  type.Property("playingState", &ClipPlayer::PlayingState);
  type.Method("AddClip", &ClipPlayer::AddClip);
  type.Method("GetState", &ClipPlayer::GetState);
  type.Method("IsPlaying", Overload<std::string_view>(&ClipPlayer::IsPlaying));
  type.Method("Play", &ClipPlayer::Play);
  type.Method("Play", [](ClipPlayer& self) { return self.Play(self.defaultClip); });
  type.Method("Stop", &ClipPlayer::Stop);
}

ClipPlayer::Clips ClipPlayer::GetClips() const {
  Clips clips;
  for (const auto& [name, state] : states) clips.emplace(name, state->clip);
  return clips;
}

void ClipPlayer::SetClips(const Clips& clips) {
  // Comes before the clear, but `current` still holds the old state, so that the next Play can put
  // its targets back at rest.
  Stop();
  states.clear();
  for (const auto& [name, clip] : clips) AddClip(clip, name);
}

void ClipPlayer::AddClip(AnimationClip* clip, const std::string& name) {
  // Only the playing state has to stop; replacing another one does not disturb it. The new state
  // starts at time 0 and speed 1.
  if (IsPlaying(name)) Stop();
  states[name] = std::make_shared<AnimationState>(name, clip);
}

AnimationState* ClipPlayer::GetState(std::string_view name) const {
  const auto found = states.find(name);
  return found == states.end() ? nullptr : found->second.get();
}

bool ClipPlayer::Play(std::string_view name) {
  const auto found = states.find(name);
  // Both refusals come before anything changes, so a wrong name leaves the running clip alone.
  if (found == states.end() || !found->second->clip) return false;
  if (IsPlaying(name)) return true;

  // Must come before the rest poses are read: the two clips may move the same transforms, and the
  // old clip's last pose would otherwise be taken for rest.
  LeaveCurrent();
  current = found->second;
  FindTargets(*current);
  restPoses.clear();
  for (const Transform* target : current->targets) {
    // A missing target gets an entry too, which keeps the indices in step.
    RestPose& rest = restPoses.emplace_back();
    if (target) rest = {target->LocalPosition(), target->LocalEulerAngles(), target->LocalScale()};
  }
  isPlaying = true;
  // Shows the clip's pose now rather than at the next advance.
  Pose(*current);
  return true;
}

void ClipPlayer::Stop() {
  // `current` is set whenever something plays. A stopped state keeps a time that a script gave it,
  // and Play starts from there.
  if (std::exchange(isPlaying, false)) current->time = 0;
}

void ClipPlayer::OnEnable() {
  if (!std::exchange(isListed, true)) players.Add(*this);
}

void ClipPlayer::AdvanceAll() {
  players.StepAll([](ClipPlayer& player) {
    if (player.isPlaying && player.IsActiveAndEnabled()) player.Advance(Time::deltaTime);
    // The flag follows the answer, so OnEnable adds a player again only after a step has found it
    // switched off. One switched off and on between two steps is not added twice.
    return player.isListed = player.IsActiveAndEnabled();
  });
}

void ClipPlayer::Advance(float seconds) {
  // An event may replace the states.
  const std::shared_ptr<AnimationState> state = current;
  if (!state->clip) return Stop();

  const float length = state->Length();
  // Scripts may write any time to the state, so it is first brought into the clip.
  const float from = Clamp(state->time, 0.0f, length);
  const float step = seconds * state->speed;
  const float to = from + step;
  const bool loops = state->wrapMode == WrapMode::Loop;
  // At speed 0 the step is 0 and `to` is never below 0, so a held clip does not end, even at its
  // last moment.
  const bool hasEnded = !loops && (step > 0 ? to >= length : to < 0);
  // In a loop of 2 seconds, 1.9 plus a step of 0.3 gives 2.2, which wraps to 0.2. Landing on 2
  // exactly still shows the last pose.
  state->time = loops && (to < 0 || to > length) ? Repeat(to, length) : Clamp(to, 0.0f, length);
  // Posed before Stop sets the time back to 0, so a clip that ends leaves its last pose.
  Pose(*state);
  if (hasEnded) {
    // Stops before OnClipEnd, which may call Play: a clip that follows itself would otherwise
    // count as playing already and not start again.
    Stop();
    OnClipEnd(*state);
  }
  // The time has moved on by now, and another clip may be playing, so the events go by the old
  // state and the start and length of the step.
  SendEvents(*state, from, step, hasEnded);
}

void ClipPlayer::FindTargets(AnimationState& state) {
  if (!state.targets.empty()) return;
  for (const ClipTrack& track : state.clip->tracks)
    state.targets.emplace_back(GetTransform().Find(track.path));
}

void ClipPlayer::LeaveCurrent() {
  Stop();
  // Without the clip there are no tracks to tell which values it moved, so nothing is put back.
  if (!current || !current->clip) return;
  for (size_t i = 0; i < restPoses.size(); ++i) {
    Transform* target = current->targets[i];
    if (!target) continue;
    const ClipTrack& track = current->clip->tracks[i];
    // Only values that the clip has keys for go back; the others may have been changed by
    // something else meanwhile.
    if (!track.position.empty()) target->SetLocalPosition(restPoses[i].position);
    if (!track.rotation.empty()) target->SetLocalEulerAngles(restPoses[i].rotation);
    if (!track.scale.empty()) target->SetLocalScale(restPoses[i].scale);
  }
}

void ClipPlayer::Pose(const AnimationState& state) const {
  const AnimationClip& clip = *state.clip;
  for (size_t i = 0; i < state.targets.size(); ++i) {
    if (Transform* target = state.targets[i]) clip.Pose(clip.tracks[i], state.time, *target);
  }
}

void ClipPlayer::SendEvents(const AnimationState& state, float from, float step, bool hasEnded) const {
  const AnimationClip& clip = *state.clip;
  const bool loops = state.wrapMode == WrapMode::Loop;
  for (const ClipEvent& event : clip.events) {
    // How far the event lies from the start of the step, in the direction of play. In a loop of 2
    // seconds, from 1.9 with a step of 0.3, an event at 0.1 is -1.8 ahead, which becomes 0.2 and
    // is sent. Each event goes out at most once a step, even if the step is longer than the loop.
    float ahead = step < 0 ? from - event.time : event.time - from;
    if (ahead < 0 && loops) ahead += clip.length;
    // A step takes in its start but not its end, which is the next one's start; the last step takes both.
    if (ahead >= 0 && (ahead < std::abs(step) || hasEnded) && !IsEnding()) Send(event);
  }
}

void ClipPlayer::Send(const ClipEvent& event) const {
  const std::span<Component* const> components = Owner().Components();
  // Works on a copy, since a called method may add or remove components, and tests each reference
  // just before its use.
  for (const Ref<Component> receiver : std::vector<Ref<Component>>(components.begin(), components.end())) {
    const Callable* method = receiver ? FindPlainMethod(receiver->GetType(), event.functionName) : nullptr;
    if (method) Guarded([&] { (*method)(ToValue(receiver).Instance()); });
  }
}

QUARN_DESCRIBE(Animation, ClipPlayer) {
  type.Field("playAutomatically", &Animation::playAutomatically, Authored | Scripts);
}

void Animation::OnEnable() {
  ClipPlayer::OnEnable();
  // A clip that waited while the player was off still counts as playing, so it goes on instead of
  // starting over.
  if (playAutomatically && !IsPlaying()) Play(defaultClip);
}

QUARN_DESCRIBE(Animator, ClipPlayer) {
  type.Field("speed", &Animator::speed, Authored | Scripts);
  type.Field("transitions", &Animator::transitions, Authored);
}

void Animator::OnEnable() {
  ClipPlayer::OnEnable();
  // Without this, Play would let a clip that was still playing go on from where it was.
  Stop();
  Play(defaultClip);
}

void Animator::OnClipEnd(const AnimationState& state) {
  // Looping clips never end, so a transition from one is not taken. If the next name has no clip,
  // Play refuses and the last pose stays.
  if (const auto next = transitions.find(state.name); next != transitions.end()) Play(next->second);
}

}  // namespace quarn
