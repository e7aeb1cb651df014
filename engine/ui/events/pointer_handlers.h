#pragma once

#include <vector>

#include "engine/base/log.h"
#include "engine/ui/events/pointer_event_data.h"

// A component receives pointer events by implementing these interfaces, while it is active and enabled. One
// press brings, in this order: enter, down, begin drag and drag steps (once the pointer has moved far
// enough), up, click, end drag, exit.

namespace quarn {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;

  /// The pointer has come over a graphic on or below the object.
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;

  /// The nearest object with this handler, from the hit graphic upward, takes the press; failing that, the
  /// nearest with a click handler.
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;

  /// The press that the object took is over: let go anywhere, cancelled, or turned into another object's
  /// drag.
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;

  /// The press was let go over the object that took it, even if it was that object's own drag.
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// The nearest object with this handler, from the hit graphic upward, takes the drag with its begin and
  /// end.
  virtual void OnDrag(const PointerEventData& event) = 0;

  /// False starts the drag with the slightest move.
  virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

/// The component as a `Handler`; null when it is none, or is switched off.
template <class Handler>
Handler* AsLiveHandler(Component* component) {
  return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The object itself, or the nearest above it, that has a live `Handler`. Null gives null.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* object) {
  for (; object; object = object->Parent()) {
    for (Component* component : object->Components()) {
      if (AsLiveHandler<Handler>(component)) return object;
    }
  }
  return nullptr;
}

/// Calls every live handler on the object, in the order of the components, and logs their errors. Null is
/// ignored.
///
///     SendPointerEvent(FindHandlerObject<IDragHandler>(parent), &IDragHandler::OnDrag, event);
template <class Handler>
void SendPointerEvent(SceneObject* object, void (Handler::*handle)(const PointerEventData&),
                      const PointerEventData& event) {
  if (!object) return;
  const std::vector components(object->Components().begin(), object->Components().end());
  for (Component* component : components) {
    if (Handler* handler = AsLiveHandler<Handler>(component)) Guarded([&] { (handler->*handle)(event); });
  }
}

}  // namespace quarn
