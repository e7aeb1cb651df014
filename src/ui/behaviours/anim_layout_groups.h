#pragma once

#include <vector>

#include "engine/ui/layout/layout_group.h"

namespace quarn {

class Tween;

/// A layout group whose first layout after being switched on is immediate. In every later one the children
/// slide to their places along `kAxis`, and those that join others pop in.
template <class Group, int kAxis>
class AnimLayoutGroup : public Group {
 public:
  void OnEnable() override;

 protected:
  void CalculateLayoutInputHorizontal() override;

  /// Runs the group's own placement, and turns the moves that it makes into slides.
  template <class Place>
  void Slide(Place place);

 private:
  bool firstSet = false;  ///< The immediate layout is done.
  std::vector<Ref<Tween>> slides;
};

class AnimHorizontalLayoutGroup : public AnimLayoutGroup<HorizontalLayoutGroup, 0> {
 protected:
  void SetLayoutHorizontal() override;
};

class AnimVerticalLayoutGroup : public AnimLayoutGroup<VerticalLayoutGroup, 1> {
 protected:
  void SetLayoutVertical() override;
};

}  // namespace quarn
