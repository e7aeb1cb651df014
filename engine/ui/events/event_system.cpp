/*
 * Feeds each frame's touches to one Pointer per finger and finds the graphic under a screen point.
 * A Pointer is made when a touch begins, follows that finger by its id, and is dropped when the
 * touch lifts or the current event system is off. The systems list, kept by OnCreate and
 * OnDestroy, decides which event system is current.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/pointer.h"
#include "engine/ui/graphic.h"

namespace quarn {
namespace {

// Holds plain pointers in order of creation, so OnDestroy has to remove each one before it
// dangles.
std::vector<EventSystem*> systems;

// Kept apart from the event system, so that presses can still be ended after it is gone.
std::vector<Pointer> pointers;

void DeliverTouch(const Touch& touch) {
  const EventSystem& system = EventSystem::Current();
  // Read once, before any handler runs, so that a handler that switches the system off does not
  // change how this touch is finished; the next touch sees the new state.
  const bool isOn = system.IsActiveAndEnabled();
  if (isOn && touch.phase == TouchPhase::Began) pointers.emplace_back(touch.fingerId);

  const auto pointer = std::ranges::find(pointers, touch.fingerId, &Pointer::FingerId);
  // A touch that began while the system was off, or whose press was cancelled, has no pointer, and
  // stays ignored until the finger begins anew.
  if (pointer == pointers.end()) return;
  if (isOn) {
    pointer->Follow(touch, system.pixelDragThreshold);
  } else {
    pointer->Cancel();
  }
  if (!isOn || touch.IsLifted()) pointers.erase(pointer);
}

void DeliverTouches() {
  for (const Touch& touch : Input::Touches()) DeliverTouch(touch);
}

const FrameTask kDeliverTouches(FramePhase::Pointer, &DeliverTouches);
// Drops the presses without sending any events.
const FrameTask kForgetPointers(FramePhase::Shutdown, [] { pointers.clear(); });

}  // namespace

QUARN_DESCRIBE(EventSystem, Component) {
  type.StaticProperty("current", &EventSystem::Current);
  type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, Authored | Scripts);
}

EventSystem& EventSystem::Current() {
  return systems.empty() ? SceneObject::New("EventSystem").AddComponent<EventSystem>() : *systems.front();
}

PointerHit EventSystem::Raycast(Vector2 screenPoint) {
  const std::span<Canvas* const> canvases = Canvas::InDrawOrder();
  // Both loops run backwards because what is drawn last lies in front. A graphic that refuses the
  // point is passed over, so one behind it can still be hit.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    Camera* camera = (*canvas)->EventCamera();
    const std::span<Graphic* const> graphics = (*canvas)->Graphics();
    const auto hit = std::find_if(graphics.rbegin(), graphics.rend(), [&](const Graphic* graphic) {
      return graphic->raycastTarget && graphic->Raycast(screenPoint, camera);
    });
    if (hit != graphics.rend()) return {&(*hit)->Owner(), camera};
  }
  return {};
}

void EventSystem::OnCreate() { systems.push_back(this); }

void EventSystem::OnDestroy() { std::erase(systems, this); }

}  // namespace quarn
