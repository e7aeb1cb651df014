#pragma once

#include "src/ui/core/refer_game_objects.h"

namespace quarn {

/// Plays the tweens among its named references, all in one direction, and calls back when the longest
/// `duration` has passed in game time. Their delays do not count.
class MediatorAnimPlayer : public ReferGameObjects {
 public:
  /// On an object that is switched off nothing can play, and the callback comes at once.
  void Play(const Callback<void()>& callback);

  /// Drops the pending callback; the tweens run on.
  void Stop() { StopAllRoutines(); }

  Routine YieldPlay(Callback<void()> callback);

 protected:
  explicit MediatorAnimPlayer(bool playsForwards) : playsForwards(playsForwards) {}

 private:
  /// Gives the longest duration.
  float RestartTweens();

  const bool playsForwards;
};

class MediatorOpenAnim : public MediatorAnimPlayer {
 public:
  MediatorOpenAnim() : MediatorAnimPlayer(true) {}
};

class MediatorCloseAnim : public MediatorAnimPlayer {
 public:
  MediatorCloseAnim() : MediatorAnimPlayer(false) {}
};

/// The root of a window. Each operation cancels the one in progress, whose callback then never comes. Without
/// a player for it, an operation is complete when it returns.
class Mediator : public ReferGameObjects {
 public:
  /// Both are taken at creation, from the object and its active descendants.
  Ref<MediatorOpenAnim> openAnim;
  Ref<MediatorCloseAnim> closeAnim;

  /// Switches the object on, plays the opening and calls back.
  void Open(const Callback<void()>& callback);

  /// Plays the closing, calls back, and then switches the object off.
  void Close(const Callback<void()>& callback);

  /// Plays the closing, calls back, and then destroys the object.
  void Dispose(const Callback<void()>& callback);

  /// Cancels the operation in progress.
  void Reset();

  void OnCreate() override;

 protected:
  using ReferGameObjects::Dispose;

 private:
  void Leave(const Callback<void()>& callback, void (*lastStep)(SceneObject& window));
};

}  // namespace quarn
