/*
 * Animates what a layout group does at once. `CalculateLayoutInputHorizontal` compares the
 * children before and after the group gathers them, and pops in the new ones; `Slide` wraps the
 * placement along the group's own axis. Both depend on `firstSet`, which `OnEnable` clears and the
 * first `Slide` sets: until then nothing is animated.
 */
#include "src/ui/behaviours/anim_layout_groups.h"

#include <algorithm>

#include "engine/motion/tween.h"
#include "engine/reflect/describe.h"
#include "src/core/object_pool.h"

namespace quarn {
namespace {

constexpr float kTweenSeconds = 0.2f;

}  // namespace

template <class Group, int kAxis>
void AnimLayoutGroup<Group, kAxis>::OnEnable() {
  firstSet = false;
  Group::OnEnable();
}

template <class Group, int kAxis>
void AnimLayoutGroup<Group, kAxis>::CalculateLayoutInputHorizontal() {
  // A copy, because the group's own pass is what changes `rectChildren`.
  const PooledList<Ref<RectTransform>> before;
  *before = this->rectChildren;
  Group::CalculateLayoutInputHorizontal();
  if (!firstSet || before->empty()) return;

  for (RectTransform* child : this->rectChildren) {
    if (std::ranges::count(*before, child, &Ref<RectTransform>::Get) > 0) continue;
    // From nothing to full size. The tween ends at unit scale, whatever scale the child had
    // before.
    child->SetLocalScale({});
    Tween::Scale(*child, kUnitScale, kTweenSeconds);
  }
}

template <class Group, int kAxis>
template <class Place>
void AnimLayoutGroup<Group, kAxis>::Slide(Place place) {
  // They head for places that no longer hold.
  for (Tween* slide : slides) DestroyImmediate(slide);
  slides.clear();
  if (!std::exchange(firstSet, true)) return place();

  const PooledList<std::pair<Ref<RectTransform>, Vector2>> starts;
  for (RectTransform* child : this->rectChildren) {
    if (child) starts->emplace_back(child, child->AnchoredPosition());
  }
  place();
  // The placement has already moved the children, so their goals can be read off. A child that
  // went from 100 to 160 is put back at 100 and slides to 160.
  for (const auto& [child, start] : *starts) {
    if (!child) continue;
    const float goal = child->AnchoredPosition()[kAxis];
    child->SetAnchoredPosition(start);
    slides.emplace_back(&Tween::MoveAnchored(*child, kAxis, goal, kTweenSeconds));
  }
}

// The member templates are defined in this source file, so other files can link only against the
// versions instantiated here.
template class AnimLayoutGroup<HorizontalLayoutGroup, 0>;
template class AnimLayoutGroup<VerticalLayoutGroup, 1>;

QUARN_DESCRIBE(AnimHorizontalLayoutGroup, HorizontalLayoutGroup) {}

void AnimHorizontalLayoutGroup::SetLayoutHorizontal() {
  Slide([this] { HorizontalLayoutGroup::SetLayoutHorizontal(); });
}

QUARN_DESCRIBE(AnimVerticalLayoutGroup, VerticalLayoutGroup) {}

void AnimVerticalLayoutGroup::SetLayoutVertical() {
  Slide([this] { VerticalLayoutGroup::SetLayoutVertical(); });
}

}  // namespace quarn
