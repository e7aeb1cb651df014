/*
 * Turns the successive states of one touch into enter, exit, down, up, click and drag events.
 * Follow first updates the shared event data and the hover chain, because Press, Drag and Release
 * look up their targets from the object under the pointer. The press and drag targets are chosen
 * once, at the press, and kept in the event until the finger lifts.
 */
#include "engine/ui/events/pointer.h"

#include <algorithm>
#include <utility>

#include "engine/ui/events/event_system.h"
#include "engine/ui/events/pointer_handlers.h"

namespace quarn {
namespace {

bool Holds(const std::vector<Ref<SceneObject>>& objects, const SceneObject* object) {
  return std::ranges::find(objects, object, &Ref<SceneObject>::Get) != objects.end();
}

// One live drag handler that declines the threshold is enough to start the drag at once for the
// whole object.
bool WaitsForThreshold(const SceneObject& dragged) {
  return std::ranges::all_of(dragged.Components(), [](Component* component) {
    const IDragHandler* handler = AsLiveHandler<IDragHandler>(component);
    return !handler || handler->UsesDragThreshold();
  });
}

}  // namespace

void Pointer::Follow(const Touch& touch, float dragThreshold) {
  if (touch.phase == TouchPhase::Canceled) return Cancel();

  event.position = touch.position;
  event.delta = touch.deltaPosition;
  const PointerHit hit = EventSystem::Raycast(touch.position);
  event.enterEventCamera = hit.eventCamera;
  HoverOver(hit.object);

  if (touch.phase == TouchPhase::Began) Press(touch.tapCount);
  // A finger that rests sends no drag steps.
  if (event.delta != Vector2{}) Drag(dragThreshold);
  if (touch.phase == TouchPhase::Ended) {
    // Release comes before the hover ends, since a click needs to know what is still under the
    // pointer.
    Release();
    HoverOver(nullptr);
  }
}

void Pointer::Cancel() {
  // The reverse of the order in Follow: with nothing under the pointer, Release finds no click
  // handler, and the press ends without a click.
  HoverOver(nullptr);
  Release();
}

void Pointer::HoverOver(SceneObject* object) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* link = object; link; link = link->Parent()) chain.emplace_back(link);
  // The new chain is in place before any event goes out. Moving from one child to its sibling
  // sends exit to the first and enter to the second, while their common parents, found in both
  // chains, hear nothing.
  const std::vector<Ref<SceneObject>> before = std::exchange(hovered, std::move(chain));

  for (SceneObject* left : before) {
    if (!Holds(hovered, left)) SendPointerEvent(left, &IPointerExitHandler::OnPointerExit, event);
  }
  // Set between the two loops, so exit handlers still see the old object and enter handlers the
  // new one.
  event.pointerEnter = object;
  for (SceneObject* entered : hovered) {
    if (!Holds(before, entered)) SendPointerEvent(entered, &IPointerEnterHandler::OnPointerEnter, event);
  }
}

void Pointer::Press(int tapCount) {
  event.pressPosition = event.position;
  event.pressEventCamera = event.enterEventCamera;
  event.clickCount = tapCount;
  event.pointerPress = FindHandlerObject<IPointerDownHandler>(event.pointerEnter);
  if (!event.pointerPress) event.pointerPress = FindHandlerObject<IPointerClickHandler>(event.pointerEnter);
  SendPointerEvent(event.pointerPress, &IPointerDownHandler::OnPointerDown, event);
  // Looked up after the down event, so that it reflects what those handlers did to the scene.
  event.pointerDrag = FindHandlerObject<IDragHandler>(event.pointerEnter);
}

void Pointer::Drag(float threshold) {
  if (!event.pointerDrag) return;
  if (!event.dragging) {
    // Measured from the press and not from the last frame. With a threshold of 10, a press at
    // (100, 100) that reaches (106, 108) is exactly 10 away and starts the drag.
    if (Distance(event.position, event.pressPosition) < threshold && WaitsForThreshold(*event.pointerDrag))
      return;
    event.dragging = true;
    SendPointerEvent(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);

    // A button in a list that starts to scroll is no longer being pressed.
    if (event.pointerPress.Get() != event.pointerDrag.Get()) {
      SendPointerEvent(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
      // Emptied so that Release sends neither a second up nor a click.
      event.pointerPress = nullptr;
    }
  }
  SendPointerEvent(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void Pointer::Release() {
  SendPointerEvent(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
  // Looked up afresh after the up event. The click goes out only if the nearest click handler
  // above the pointer's present object is on the very object that took the press.
  if (event.pointerPress.Get() == FindHandlerObject<IPointerClickHandler>(event.pointerEnter)) {
    SendPointerEvent(event.pointerPress, &IPointerClickHandler::OnPointerClick, event);
  }
  if (event.dragging) SendPointerEvent(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
}

}  // namespace quarn
