#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Sizes its object to fixed proportions from one side of its parent, when it is created and whenever it gets
/// another parent. On a notched screen it is taller by the notch, and each run raises it by a quarter of
/// that.
class RatioAdjust : public Component {
 public:
  /// The side that is the parent's.
  enum class AdjustType { Width, Height };

  Vector2 supposeRatio{1, 1};  ///< Width : height.
  AdjustType adjustType = AdjustType::Height;

  void UpdateSize();

  void OnCreate() override { UpdateSize(); }
  void OnParentChanged() override { UpdateSize(); }
};

/// As `RatioAdjust`, but by scaling the object, and blind to the notch.
class RatioAdjustScale : public Component {
 public:
  enum class AdjustType { Width, Height };

  Vector2 supposeRatio{1, 1};
  AdjustType adjustType = AdjustType::Height;

  void UpdateSize();

  void OnCreate() override { UpdateSize(); }
  void OnParentChanged() override { UpdateSize(); }
};

/// Scales its object by how tall the screen is, once, when it is created.
class RatioAdjustScaleSelf : public Component {
 public:
  /// The two ends of the range: x : y is a screen's width : height, and z the scale wanted there.
  Vector3 ratioMin{9, 16, 1};
  Vector3 ratioMax{1, 2.2f, 1};

  void OnCreate() override;
};

}  // namespace quarn
