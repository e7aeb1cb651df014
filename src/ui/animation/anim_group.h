#pragma once

#include <vector>

#include "src/ui/animation/t_tween_animation.h"

namespace quarn {

/// Plays, stops and times a set of tweens as one. Empty entries are skipped.
class AnimGroup : public Component {
 public:
  std::vector<Ref<TTweenAnimation>> anims;

  void Play() { PlayAll(true); }

  /// Plays them backwards.
  void Revert() { PlayAll(false); }
  void Stop(int fframe);

  /// These two are meant for the next play.
  void SetDelay(float delay);
  void SetDuration(float duar);

 private:
  void PlayAll(bool forwards);

  template <class Action>
  void ForEach(Action action);
};

/// Pops its object in, growing and fading, now and each time that it is switched on again.
class PopupAnim : public Component {
 public:
  void OnFirstFrame() override;
};

/// Turns a call, from a script or from an event of an animation clip, into a callback.
class OrvinAnimation : public Component {
 public:
  Callback<void(OrvinAnimation*)> finishedCallBack;

  void FinishCallback() { finishedCallBack(this); }
};

}  // namespace quarn
