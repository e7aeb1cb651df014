/*
 * Builds the show, hide, destroy, scale and fade helpers from a few shared routines. A
 * `Prepare...` function finds or adds the animation and sets its values, and a `YieldPlayN...`
 * routine plays it and does the final step. Variants that return at once start the matching
 * routine on the tool, except `Alpha`, which plays the animation directly. References are checked
 * again after each wait, because the object may be gone by then.
 */
#include "src/ui/animation/animation_tool.h"

#include "engine/reflect/describe.h"
#include "src/ui/animation/graphic_animations.h"
#include "src/ui/animation/transform_animations.h"

namespace quarn {
namespace {

// Keeps z at 1, so a scale of 0 flattens only x and y.
constexpr Vector3 FlatScale(float scale) { return {scale, scale, 1}; }

/// The object's `Kind`, set up for a run; null for no object.
template <class Kind, class T>
Kind* Prepare(SceneObject* object, float duration, T from, T to) {
  if (!object) return nullptr;
  // An object has one animation of a kind for these helpers, so a second call rewrites the values
  // of the first, even while that is running.
  Kind& animation = AnimationTool::CheckComponent<Kind>(*object);
  animation.from = from;
  animation.to = to;
  animation.duration = duration;
  return &animation;
}

TrunkAnimation* PrepareFade(SceneObject* object, float duration, float from, float to) {
  return Prepare<AlphaAnimation>(object, duration, from, to);
}

TrunkAnimation* PrepareScale(SceneObject* object, float duration, float from, float to) {
  return Prepare<ScaleAnimation>(object, duration, FlatScale(from), FlatScale(to));
}

/// Waits for `routine`, which runs on the tool and so finishes even if the one that waits is stopped.
Routine OnTool(Routine routine) {
  const RoutineHandle running = AnimationTool::Run(std::move(routine));
  co_await running;
}

// The scale is put back only once the object is hidden, so the jump is not seen and the next
// showing starts from a usable size.
Routine HideAndResetScale(Ref<TrunkAnimation> animation, float scale) {
  co_await AnimationTool::YieldPlayNHide(animation);
  if (animation) animation->GetTransform().SetLocalScale(FlatScale(scale));
}

}  // namespace

QUARN_DESCRIBE(AnimationTool, TrunkAnimation) { type.Internal(); }

Routine AnimationTool::Wait(float time) {
  // Copied into `id`, because other waits may raise the counter while this one runs.
  const auto id = ++waitId;
  co_await Instance().WaitTime(time, id);
}

void AnimationTool::TranslateTo(Transform* t, Vector3 p) {
  if (t) t->SetLocalPosition(p);
}

void AnimationTool::TranslateTo(SceneObject* t, Vector3 p) {
  if (t) TranslateTo(&t->GetTransform(), p);
}

void AnimationTool::RotateTo(Transform* t, Vector3 p) {
  if (t) t->SetLocalEulerAngles(p);
}

void AnimationTool::RotateTo(SceneObject* t, Vector3 p) {
  if (t) RotateTo(&t->GetTransform(), p);
}

Routine AnimationTool::YieldPlayNShow(Ref<TrunkAnimation> script) {
  if (script) script->Owner().SetActive(true);
  // Switching on runs hooks, which may destroy it.
  if (script) co_await script->YieldPlay();
}

// Builds on `YieldPlayNShow`, which returns at once for an empty reference; the check after it
// then skips the last step too.
Routine AnimationTool::YieldPlayNHide(Ref<TrunkAnimation> script) {
  co_await YieldPlayNShow(script);
  if (script) script->Owner().SetActive(false);
}

Routine AnimationTool::YieldPlayNDestroy(Ref<TrunkAnimation> script) {
  co_await YieldPlayNShow(script);
  if (script) Destroy(&script->Owner());
}

Routine AnimationTool::YieldShowObjectWithAlpha(Ref<SceneObject> o, float duration) {
  // An empty `o` is harmless: `Prepare` returns null and the routine does nothing. Showing has no
  // last step that must be reached, so unlike hiding and destroying it is not moved to the tool.
  co_await YieldPlayNShow(PrepareFade(o, duration, 0, 1));
}

Routine AnimationTool::YieldHideObjectWithAlpha(Ref<SceneObject> o, float duration) {
  co_await OnTool(YieldPlayNHide(PrepareFade(o, duration, 1, 0)));
}

Routine AnimationTool::YieldDestroyObjectWithAlpha(Ref<SceneObject> o, float duration) {
  co_await OnTool(YieldPlayNDestroy(PrepareFade(o, duration, 1, 0)));
}

void AnimationTool::ShowObjectWithAlpha(SceneObject* o, float duration) {
  Run(YieldShowObjectWithAlpha(o, duration));
}

void AnimationTool::HideObjectWithAlpha(SceneObject* o, float duration) {
  Run(YieldHideObjectWithAlpha(o, duration));
}

void AnimationTool::DestroyObjectWithAlpha(SceneObject* o, float duration) {
  Run(YieldDestroyObjectWithAlpha(o, duration));
}

Routine AnimationTool::YieldShowObjectWithScale(Ref<SceneObject> o, float duration, float from, float to) {
  co_await YieldPlayNShow(PrepareScale(o, duration, from, to));
}

Routine AnimationTool::YieldHideObjectWithScale(Ref<SceneObject> o, float duration, float from, float to) {
  // `from` is both the start and the scale restored afterwards: shrinking from 1 to 0 ends hidden,
  // with the scale at 1.
  co_await OnTool(HideAndResetScale(PrepareScale(o, duration, from, to), from));
}

Routine AnimationTool::YieldDestroyObjectWithScale(Ref<SceneObject> o, float duration, float from, float to) {
  co_await OnTool(YieldPlayNDestroy(PrepareScale(o, duration, from, to)));
}

void AnimationTool::ShowObjectWithScale(SceneObject* o, float duration, float from, float to) {
  Run(YieldShowObjectWithScale(o, duration, from, to));
}

void AnimationTool::HideObjectWithScale(SceneObject* o, float duration, float from, float to) {
  Run(YieldHideObjectWithScale(o, duration, from, to));
}

void AnimationTool::DestroyObjectWithScale(SceneObject* o, float duration, float from, float to) {
  Run(YieldDestroyObjectWithScale(o, duration, from, to));
}

Routine AnimationTool::YieldScale(Ref<SceneObject> o, float duration, float to, float from) {
  // Required here, since the result of `PrepareScale` is dereferenced below and would be null.
  if (!o) co_return;
  // The exact comparison works because the constant is passed through unchanged; a real start at
  // -1 therefore cannot be asked for. Only x is read, so an object scaled (2, 3) starts from (2,
  // 2).
  if (from == kPresentScale) from = o->GetTransform().LocalScale().x;
  co_await PrepareScale(o, duration, from, to)->YieldPlay();
}

void AnimationTool::Scale(SceneObject* o, float duration, float to, float from) {
  Run(YieldScale(o, duration, to, from));
}

Routine AnimationTool::YieldAlpha(Ref<SceneObject> o, float duration, float from, float to) {
  if (o) co_await PrepareFade(o, duration, from, to)->YieldPlay();
}

void AnimationTool::Alpha(SceneObject* o, float duration, float from, float to) {
  if (!o) return;
  // Stops a fade that is still running before its values are replaced. The component is added here
  // if need be, and `PrepareFade` then finds the same one.
  CheckComponent<AlphaAnimation>(*o).Stop();
  PrepareFade(o, duration, from, to)->Play();
}

}  // namespace quarn
