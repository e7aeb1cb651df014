#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/animation_clip.h"
#include "engine/scene/component.h"

namespace quarn {

/// How one player plays one of its clips. Changes count at once, playing or not.
class AnimationState final : public Shared {
 public:
  AnimationState(std::string name, AnimationClip* clip);

  const std::string name;
  const Ref<AnimationClip> clip;
  float speed = 1;  ///< 0 holds the clip, which still counts as playing; below 0 it runs backwards.
  float time = 0;   ///< Seconds into the clip. It wraps in a loop, and is back at 0 once the clip stops.
  WrapMode wrapMode;

  float Length() const { return clip ? clip->length : 0; }

 private:
  friend class ClipPlayer;

  std::vector<Ref<Transform>> targets;  ///< Parallel to the clip's tracks; found at the first play.
};

/// Plays named clips, one at a time, on the transforms of its object's tree. While it is switched off, its
/// clip waits.
///
/// Starting a clip first puts what the last one moved back at rest, so a clip needs tracks only for what it
/// moves itself.
class ClipPlayer : public Component {
 public:
  using Clips = std::map<std::string, Ref<AnimationClip>>;

  std::string defaultClip;  ///< The name of the clip to start with.

  Clips GetClips() const;

  /// Stops, and replaces all states.
  void SetClips(const Clips& clips);

  /// Adds a state, or replaces the one of that name.
  void AddClip(AnimationClip* clip, const std::string& name);

  /// Null for an unknown name.
  AnimationState* GetState(std::string_view name) const;

  /// Null while nothing plays.
  AnimationState* PlayingState() const { return isPlaying ? current.get() : nullptr; }

  bool IsPlaying() const { return isPlaying; }
  bool IsPlaying(std::string_view name) const { return isPlaying && current->name == name; }

  /// Plays from the state's time and stops any other clip; one that is playing already goes on. False, and no
  /// change, when there is no such clip.
  bool Play(std::string_view name);

  /// Leaves the pose as it is.
  void Stop();

  void OnEnable() override;

  /// For the frame loop.
  static void AdvanceAll();

 protected:
  /// Moves the playing clip on by so much game time.
  virtual void Advance(float seconds);

  /// A clip that plays once has reached its end.
  virtual void OnClipEnd(const AnimationState& /*state*/) {}

 private:
  struct RestPose {
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
  };

  void FindTargets(AnimationState& state);
  void LeaveCurrent();
  void Pose(const AnimationState& state) const;
  void SendEvents(const AnimationState& state, float from, float step, bool hasEnded) const;
  void Send(const ClipEvent& event) const;

  std::map<std::string, std::shared_ptr<AnimationState>, std::less<>> states;
  std::shared_ptr<AnimationState> current;  ///< Playing, or the last one that was.
  std::vector<RestPose> restPoses;          ///< Of its targets, from before it began.
  bool isPlaying = false;
  bool isListed = false;
};

/// The clips of a model, which code and scripts play by name.
class Animation final : public ClipPlayer {
 public:
  bool playAutomatically = true;  ///< Switching on plays `defaultClip`, unless something plays already.

  void OnEnable() override;
};

/// A state machine of clips. It enters `defaultClip` whenever it is switched on, and when a clip ends it goes
/// on to the state that `transitions` names for it.
class Animator final : public ClipPlayer {
 public:
  float speed = 1;  ///< Multiplies the speed of every state.
  std::map<std::string, std::string> transitions;

  void OnEnable() override;

 private:
  void Advance(float seconds) override { ClipPlayer::Advance(seconds * speed); }
  void OnClipEnd(const AnimationState& state) override;
};

}  // namespace quarn
