/*
 * Opens and closes a window around optional tween animations. Each operation cancels the pending
 * one, plays its animation if there is a player, and calls back at the end. Closing and disposing
 * share one path and differ only in the last step, which follows the callback. A player restarts
 * its tweens together and waits for the longest duration in a routine, so stopping that routine is
 * enough to drop the callback.
 */
#include "src/ui/window/mediator.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "src/ui/animation/t_tween_animation.h"

namespace quarn {
namespace {

void PlayThen(MediatorAnimPlayer* player, const Callback<void()>& next) {
  if (player) {
    player->Play(next);
  } else {
    next();
  }
}

}  // namespace

QUARN_DESCRIBE(MediatorAnimPlayer, ReferGameObjects) { type.Internal(); }
QUARN_DESCRIBE(MediatorOpenAnim, MediatorAnimPlayer) {}
QUARN_DESCRIBE(MediatorCloseAnim, MediatorAnimPlayer) {}

void MediatorAnimPlayer::Play(const Callback<void()>& callback) {
  if (Owner().IsActiveInHierarchy()) {
    StartRoutine(YieldPlay(callback));
  } else {
    callback();
  }
}

// Takes the callback by value, because the routine outlives the call to Play and a reference could
// dangle by the time it resumes.
Routine MediatorAnimPlayer::YieldPlay(Callback<void()> callback) {
  const float longest = RestartTweens();
  co_await Seconds(longest);
  callback();
}

float MediatorAnimPlayer::RestartTweens() {
  float longest = 0;
  // By index, because a tween may call a script that changes or drops the references.
  for (int i = 0; i < Length(); ++i) {
    TTweenAnimation* tween = (*monos)[i].As<TTweenAnimation>();
    if (!tween) continue;
    longest = std::max(longest, tween->duration);
    // Stopped first and given its direction before it plays, so that a tween still running from an
    // earlier call starts anew.
    tween->Stop();
    tween->isClock = playsForwards;
    tween->Play();
  }
  return longest;
}

QUARN_DESCRIBE(Mediator, ReferGameObjects) {
  type.Field("openAnim", &Mediator::openAnim, Authored);
  type.Field("closeAnim", &Mediator::closeAnim, Authored);
  type.Method("Open", &Mediator::Open);
  type.Method("Close", &Mediator::Close);
  type.Method("Dispose", Overload<const Callback<void()>&>(&Mediator::Dispose));
}

void Mediator::Open(const Callback<void()>& callback) {
  // Comes first, or a closing under way could still switch the window off after it has opened.
  Reset();
  // Precedes the animation, since a player on an inactive object would skip it and call back at
  // once.
  Owner().SetActive(true);
  PlayThen(openAnim, callback);
}

void Mediator::Close(const Callback<void()>& callback) {
  Leave(callback, [](SceneObject& window) { window.SetActive(false); });
}

void Mediator::Dispose(const Callback<void()>& callback) {
  Leave(callback, [](SceneObject& window) { quarn::Destroy(&window); });
}

void Mediator::Reset() {
  if (openAnim) openAnim->Stop();
  if (closeAnim) closeAnim->Stop();
}

void Mediator::OnCreate() {
  openAnim = Owner().GetComponentInChildren<MediatorOpenAnim>();
  closeAnim = Owner().GetComponentInChildren<MediatorCloseAnim>();
}

void Mediator::Leave(const Callback<void()>& callback, void (*lastStep)(SceneObject&)) {
  Reset();
  // Captures the window and not the mediator, because the callback may destroy both; the last step
  // is then left out.
  PlayThen(closeAnim, [callback, lastStep, window = Ref(&Owner())] {
    callback();
    if (window) lastStep(*window);
  });
}

}  // namespace quarn
