#pragma once

#include <string>

#include "engine/motion/clip_player.h"
#include "engine/scene/scene_object.h"

namespace quarn {

/// Stands in a template where an effect is to appear: it keeps a copy of the effect's own template as its
/// child while it is switched on.
class EffectReference : public Component {
 public:
  Ref<SceneObject> refer;
  Ref<SceneObject> copy;  ///< "_instance" to the scripts.
  Callback<void()> createEvent;
  float delay = 0;            ///< Seconds before the copy shows.
  bool isForceLayer = false;  ///< The copy goes on the layer `layerName`, and not on this object's.
  std::string layerName;

  /// The copy, made now if there is none. Without `refer` it logs an error and gives null.
  SceneObject* Instance();

  /// Also holds for later copies.
  void SetChildrenActive(bool on);

  /// The first of each among the copy's active objects; none while the copy is hidden.
  Animator* ChildrenAnimator() { return Cached(animator); }
  Animation* ChildrenAnimation() { return Cached(animation); }

 private:
  void OnEnable() override { StartRoutine(Show()); }
  void OnDisable() override;

  void MakeCopy();
  Routine Show();

  template <class T>
  T* Cached(Ref<T>& cache) {
    SceneObject* root = cache ? nullptr : Instance();
    // A hidden copy is not searched, or what it holds would stay cached once it shows.
    if (root && root->IsActiveInHierarchy()) cache = root->GetComponentInChildren<T>();
    return cache;
  }

  bool childrenActive = true;
  Ref<Animator> animator;
  Ref<Animation> animation;
};

/// Gives its object a random orientation before the first frame.
class EffectRandomRotation : public Component {
 public:
  Vector3 min;  ///< Euler angles.
  Vector3 max;

 private:
  void OnFirstFrame() override;
};

}  // namespace quarn
