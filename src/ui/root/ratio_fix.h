#pragma once

#include "engine/scene/rect_transform.h"

namespace quarn {

/// Stretches its object along one side of its parent and keeps its proportions along the other, at every
/// switch-on.
class RatioFix : public Component {
 public:
  enum class MatchSolution { Width = 1, Height = 2, Both = 3 };

  MatchSolution solution = MatchSolution::Height;

  /// Width : height. With a 0 in it, it is taken at creation from the object's `TImage` or `TRawImage`;
  /// failing that, only the matched side is set.
  Vector2 aspectRatio;

  bool calculateInAwake = false;      ///< Lays out once, at creation, instead.
  bool alwaysUpdate = false;          ///< Lays out in every frame as well, under the present parent.
  Ref<RectTransform> scaleFollowObj;  ///< Scaled by the fitted size over `aspectRatio`.

  bool AspectReady() const { return aspectReady; }

  void UpdateView();

  void OnCreate() override;
  void OnEnable() override;
  void Update() override;

 private:
  void TakeParent();
  void TakeRatioFromPicture();
  bool HasRatio() const { return aspectRatio.x != 0 && aspectRatio.y != 0; }
  void MatchSide(int axis, float length);

  Ref<RectTransform> rectParent;
  bool aspectReady = false;
};

}  // namespace quarn
