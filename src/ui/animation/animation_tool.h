#pragma once

#include <cstdint>

#include "engine/scene/scene_object.h"
#include "src/core/sington_mng.h"
#include "src/ui/animation/trunk_animation.h"

namespace quarn {

/// Holds the settings of the animation clock, and shows, hides, destroys, scales and fades objects with
/// animations that it adds to them, or reuses with their curve and delay.
///
/// Each `Yield...` is a routine; its namesake without the prefix starts that on the tool and returns. All do
/// nothing for an empty object, and wait while the object is switched off.
class AnimationTool : public TrunkAnimation, public ISington {
 public:
  static inline bool isRealTime = true;          ///< A step is the frame delta, not the animation's `gap`.
  static inline bool isFixedUnRealTime = false;  ///< A step of `gap` is held to the frame delta.
  static inline float timeScale = 1;
  static inline bool isPaused = false;
  static inline int64_t waitId = 0;  ///< The last one handed out.

  /// As the `from` of `Scale` and `YieldScale`: the object's present scale on x.
  static constexpr float kPresentScale = -1;

  static AnimationTool& Instance() { return SingtonMng::GetMono<AnimationTool>(); }

  /// Starts a routine on the tool, where it lasts until a restart.
  static RoutineHandle Run(Routine routine) { return Instance().StartRoutine(std::move(routine)); }

  /// Ends after `time` seconds of the animation clock.
  static Routine Wait(float time);

  /// Sets the local position.
  static void TranslateTo(Transform* t, Vector3 p);
  static void TranslateTo(SceneObject* t, Vector3 p);

  /// Sets the local Euler angles.
  static void RotateTo(Transform* t, Vector3 p);
  static void RotateTo(SceneObject* t, Vector3 p);

  /// An entry point that leaves the object as it is.
  static void SetObjectAlpha(SceneObject* /*o*/, float /*alpha*/) {}

  /// These switch the animation's object on, play it to its end, and then do what their names say.
  static Routine YieldPlayNShow(Ref<TrunkAnimation> script);
  static Routine YieldPlayNHide(Ref<TrunkAnimation> script);
  static Routine YieldPlayNDestroy(Ref<TrunkAnimation> script);

  /// A fade shows only with a canvas group on the object or below it.
  static Routine YieldShowObjectWithAlpha(Ref<SceneObject> o, float duration);
  static Routine YieldHideObjectWithAlpha(Ref<SceneObject> o, float duration);
  static Routine YieldDestroyObjectWithAlpha(Ref<SceneObject> o, float duration);
  static void ShowObjectWithAlpha(SceneObject* o, float duration);
  static void HideObjectWithAlpha(SceneObject* o, float duration);
  static void DestroyObjectWithAlpha(SceneObject* o, float duration);

  /// Scales apply to x and y. Hiding ends with the scale back at `from`.
  static Routine YieldShowObjectWithScale(Ref<SceneObject> o, float duration, float from, float to);
  static Routine YieldHideObjectWithScale(Ref<SceneObject> o, float duration, float from, float to);
  static Routine YieldDestroyObjectWithScale(Ref<SceneObject> o, float duration, float from, float to);
  static void ShowObjectWithScale(SceneObject* o, float duration, float from, float to);
  static void HideObjectWithScale(SceneObject* o, float duration, float from, float to);
  static void DestroyObjectWithScale(SceneObject* o, float duration, float from, float to);

  /// Mind the order: `to` comes first. These and the next two leave the object on or off as it is.
  static Routine YieldScale(Ref<SceneObject> o, float duration, float to, float from);
  static void Scale(SceneObject* o, float duration, float to, float from);

  static Routine YieldAlpha(Ref<SceneObject> o, float duration, float from, float to);
  static void Alpha(SceneObject* o, float duration, float from, float to);

  /// The object's first `T`, added when it has none.
  template <class T>
  static T& CheckComponent(SceneObject& o) {
    T* present = o.GetComponent<T>();
    return present ? *present : o.AddComponent<T>();
  }
};

}  // namespace quarn
