#pragma once

#include <vector>

#include "src/ui/core/refer_game_objects.h"

namespace quarn {

/// Keeps as many copies of a child template showing as the scripts ask for. Copies are never destroyed.
class VariedChildren : public Component {
 public:
  /// More than this is a mistake, and an error; a `TList` is for long lists.
  static constexpr int kMaxCount = 4096;

  std::vector<Ref<ReferGameObjects>> children;  ///< The copies so far; a template may bring some along.
  Ref<ReferGameObjects> cbase;                  ///< The template, beside which the copies go.

  /// A count of 0 switches the widget's own object off.
  virtual void SetCount(int count);

  /// From 0; an error outside the copies made so far.
  ReferGameObjects* GetItem(int i) const;
};

/// The same, with references that are kept for the scripts.
class VariedCustomChildren : public VariedChildren {
 public:
  Ref<ReferGameObjects> road_base_1;
  Ref<ReferGameObjects> road_base_2;
  Ref<RectTransform> p_start;
  Ref<RectTransform> p_top;
  Ref<RectTransform> p_right;
};

/// A row of stars. Each item names two looks, "star1" and "star2", of which one shows.
class StarsComponent : public VariedChildren {
 public:
  int starSplit = 5;

  /// Up to `starSplit` stars have the first look; beyond it the row starts again, in the second.
  void SetCount(int count) override;

  /// `count` stars, of which the first `curCount` have the first look.
  void SetStarCount(int count, int curCount);
};

}  // namespace quarn
