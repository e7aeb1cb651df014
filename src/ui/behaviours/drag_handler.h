#pragma once

#include "engine/ui/events/pointer_handlers.h"

namespace quarn {

/// Relays drags and clicks to the scripts. A press that was reported to `onDrag` does not click.
class DragHandler : public Component,
                    public IDragHandler,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IEndDragHandler,
                    public IBeginDragHandler {
 public:
  Ref<Camera> camera;
  Callback<void(PointerEventData)> onBeginDrag;
  Callback<void(PointerEventData)> onDrag;
  Callback<void(PointerEventData)> onEndDrag;
  Callback<void()> onClick;

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override { onBeginDrag(event); }
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData&) override { isHand = false; }
  void OnPointerClick(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override { onEndDrag(event); }

 private:
  bool isHand = false;  ///< Whether this object took the press, and not a control inside it.
  bool isDrag = false;
};

}  // namespace quarn
