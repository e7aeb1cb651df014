/*
 * Drives tweens in groups and gives objects a ready-made popup effect. `AnimGroup` sends every
 * call through `ForEach` to the tweens in its list, while `PopupAnim` adds its own two tweens to
 * its object and starts them at once. `OrvinAnimation` only passes a call on to its callback.
 */
#include "src/ui/animation/anim_group.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "src/ui/animation/animation_tool.h"
#include "src/ui/animation/graphic_animations.h"
#include "src/ui/animation/transform_animations.h"

namespace quarn {
namespace {

constexpr float kPopupSeconds = 0.3f;

// Sets all values before `Play`, so the first run already uses them. The explicit `Play` covers
// the present showing, and `isAutoPlay` the later ones.
template <class Kind, class T>
void AddPopupTween(SceneObject& object, T from, T to) {
  auto& tween = object.AddComponent<Kind>();
  tween.isAutoPlay = true;
  tween.duration = kPopupSeconds;
  tween.from = from;
  tween.to = to;
  tween.Play();
}

}  // namespace

QUARN_DESCRIBE(AnimGroup, Component) {
  type.Field("anims", &AnimGroup::anims, Authored | Scripts);
  type.Method("Play", &AnimGroup::Play);
  type.Method("Revert", &AnimGroup::Revert);
  type.Method("Stop", &AnimGroup::Stop);
  type.Method("SetDelay", &AnimGroup::SetDelay);
  type.Method("SetDuration", &AnimGroup::SetDuration);
}

template <class Action>
void AnimGroup::ForEach(Action action) {
  // A tween may call a script that changes the list.
  for (const Ref<TTweenAnimation> tween : std::vector(anims)) {
    // Checked at its turn, since a script called by an earlier tween can destroy a later one.
    if (tween) action(*tween);
  }
}

void AnimGroup::PlayAll(bool forwards) {
  ForEach([&](TTweenAnimation& tween) {
    // The direction has to be set before the tween starts.
    tween.isClock = forwards;
    tween.Play();
  });
}

void AnimGroup::Stop(int fframe) {
  ForEach([&](TTweenAnimation& tween) { tween.Stop(fframe); });
}

void AnimGroup::SetDelay(float delay) {
  // Checked ahead of the loop, so no tween is changed before the number has passed.
  CheckFinite(delay);
  ForEach([&](TTweenAnimation& tween) { tween.delay = delay; });
}

void AnimGroup::SetDuration(float duar) {
  CheckFinite(duar);
  ForEach([&](TTweenAnimation& tween) { tween.duration = duar; });
}

QUARN_DESCRIBE(PopupAnim, Component) {}

void PopupAnim::OnFirstFrame() {
  // The fade drives the object's first group, so a second one would only be ballast.
  AnimationTool::CheckComponent<CanvasGroup>(Owner());
  // Grows from half size to full size while the fade runs from 0 to 1, both over 0.3 seconds.
  AddPopupTween<ScaleAnimation>(Owner(), kUnitScale / 2, kUnitScale);
  AddPopupTween<AlphaAnimation>(Owner(), 0.0f, 1.0f);
}

QUARN_DESCRIBE(OrvinAnimation, Component) {
  type.Field("finishedCallBack", &OrvinAnimation::finishedCallBack, ScriptsWrite);
  type.Method("FinishCallback", &OrvinAnimation::FinishCallback);
}

}  // namespace quarn
