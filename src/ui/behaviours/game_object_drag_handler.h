#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/events/pointer_handlers.h"

namespace quarn {

/// Lets the user drag its object about the screen, and no further. It expects the object's pivot at the lower
/// left, and its anchors on the parent's pivot.
class GameObjectDragHandler : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerExitHandler,
                              public IDragHandler,
                              public IBeginDragHandler,
                              public IEndDragHandler {
 public:
  Ref<Canvas> canvas;  ///< The nearest above, unless another is set.
  Callback<void()> onBeginDrag;
  Callback<void()> onEndDrag;
  Callback<void()> onPosChanged;

  /// Sets the anchored position, as near to `pos` as is on the screen, and gives that.
  Vector2 SetMapPos(Vector2 pos);

  /// In the parent's local space. An error without a parent rectangle.
  Vector2 ScreenPosToMapPos(Vector2 screenPoint);

  /// These only keep the press from the objects behind.
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData&) override {}
  void OnPointerExit(const PointerEventData&) override {}

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override { onEndDrag(); }

  void OnFirstFrame() override;

 private:
  Vector2 startRtPos;
  Vector2 startMousePos;
};

}  // namespace quarn
