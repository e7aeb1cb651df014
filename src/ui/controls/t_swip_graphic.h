#pragma once

#include "engine/ui/events/pointer_handlers.h"
#include "src/ui/core/t_empty_graphic.h"

namespace quarn {

/// An invisible area that reports swipes along one axis.
class TSwipGraphic : public TEmptyGraphic,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  enum class Axis { Horizontal, Vertical };

  static constexpr float kDefaultSensity = 10;

  Axis direction = Axis::Horizontal;
  float sensity = kDefaultSensity;  ///< A swipe must be longer than the screen divided by this.

  /// Given the way of the swipe, as a unit vector along the axis.
  Callback<void(Vector2)> swipAction;

  void OnBeginDrag(const PointerEventData& event) override { lastPos = event.position; }
  void OnDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData& event) override;

 private:
  Vector2 lastPos;
};

}  // namespace quarn
