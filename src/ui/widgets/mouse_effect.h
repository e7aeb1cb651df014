#pragma once

#include "engine/scene/scene_object.h"
#include "src/core/easy_object_pool.h"

namespace quarn {

/// Shows a copy of a template for half a second wherever the screen is pressed.
class MouseEffect : public Component {
 public:
  Ref<RectTransform> follow;  ///< The template, beside which the copies go.

 private:
  void Update() override;
  void OnDisable() override;

  Ref<SceneObject> MakeCopy() const;
  Routine ShowOne(Vector2 point);
  void Retire(Ref<SceneObject> copy);

  EasyObjectPool<Ref<SceneObject>> pool{[this] { return MakeCopy(); }, nullptr};
  std::vector<Ref<SceneObject>> showing;
};

}  // namespace quarn
