#pragma once

#include <optional>
#include <string>

#include "engine/base/animation_curve.h"
#include "src/ui/controls/t_button.h"

namespace quarn {

/// Swells an object while it is pressed. A `TButton` beside it must be interactable for that.
class ButtonScale : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerExitHandler {
 public:
  Vector3 from = kUnitScale;
  Vector3 to{1.1f, 1.1f, 1.1f};
  std::string curveName;    ///< Eases the release.
  float headTime = 0.1f;    ///< Seconds of game time, for the press.
  float tailTime = 0.1f;    ///< And for the release.
  Ref<SceneObject> target;  ///< This object, unless another is set.

  void OnPointerDown(const PointerEventData&) override { Animate(to, headTime, std::nullopt); }
  void OnPointerUp(const PointerEventData&) override { Animate(from, tailTime, curveName); }
  void OnPointerExit(const PointerEventData& event) override { OnPointerUp(event); }

  void OnCreate() override;
  void OnEnable() override { SetScale(from); }
  void OnDisable() override { SetScale(from); }

 private:
  void SetScale(Vector3 scale) const;
  void Animate(Vector3 end, float seconds, std::optional<std::string_view> curve);
  Routine ScaleRoutine(Vector3 end, float seconds, AnimationCurve curve);

  Ref<TButton> btn;
  RoutineHandle currentAnim;
};

}  // namespace quarn
