#pragma once

#include <vector>

#include "engine/ui/events/pointer_handlers.h"
#include "src/ui/core/refer_game_objects.h"

namespace quarn {

class TList;
class TTweenAnimation;

/// The root of a list's row template, and of each view made from it.
class TListItem : public ReferGameObjects {
 public:
  int id = 0;  ///< Of the data item on show.
  Ref<TList> parent;

  // The start animation. The list reads the two times, in seconds, from its template.
  float totalDuration = -1;  ///< When positive, the rows stay hidden until the start animation has run.
  float delayWithIndex = 0;  ///< Between one row and the next.
  std::vector<Ref<TTweenAnimation>> startAnimations;

  void Init(TList* list);
  void PlayStartAnim();

  /// Leaves the start animations stopped at their frame 1.
  void ResetAnim();
};

/// A row that reports clicks to its list. It takes the press, so that nothing behind it does.
class TListItemClickable : public TListItem,
                           public IPointerClickHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler {
 public:
  void ClickHandler();

  void OnPointerClick(const PointerEventData& /*eventData*/) override { ClickHandler(); }
  void OnPointerDown(const PointerEventData& /*eventData*/) override {}
  void OnPointerUp(const PointerEventData& /*eventData*/) override {}
};

/// A row that a click selects, in place of reporting the click.
class TListItemSelectable : public TListItemClickable {
 public:
  bool isSelected = false;  ///< For the scripts' render function.

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace quarn
