#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace quarn {

/// Keeps its object, in y and z, over the centre of the objects that it tracks.
class AutoFocusCamera : public Component {
 public:
  bool playing = true;
  Vector3 offset;  ///< From the centre; x is not used.

  void SetObj(SceneObject& object) { objs.emplace_back(&object); }

  /// Only its first entry.
  void RemoveObj(const SceneObject* object);

  /// Loosens the follow to a slow glide.
  void StartTween();

  /// Tightens it from a glide to an exact lock, over two seconds.
  void StopTween();

 private:
  /// The camera covers `tweenDelta / kMaxTweenDelta` of the way in each frame.
  static constexpr float kMinTweenDelta = 1;
  static constexpr float kMaxTweenDelta = 40;

  void AfterUpdate() override;
  Routine Tighten();

  std::vector<Ref<SceneObject>> objs;
  float tweenDelta = kMaxTweenDelta;
  RoutineHandle tightening;
};

}  // namespace quarn
