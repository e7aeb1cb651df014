/*
 * Moves an object with the pointer and keeps it on the screen. The start of a drag records the
 * object's position and the pointer's, both in the parent's space, and each later event adds the
 * pointer's whole travel since then. All moves go through `SetMapPos`, which clamps them and calls
 * `onPosChanged`, even when the position stays the same.
 */
#include "src/ui/behaviours/game_object_drag_handler.h"

#include "engine/base/error.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"

namespace quarn {

QUARN_DESCRIBE(GameObjectDragHandler, Component) {
  type.Requires<RectTransform>();
  type.Field("canvas", &GameObjectDragHandler::canvas, Authored);
  type.Field("onBeginDrag", &GameObjectDragHandler::onBeginDrag, ScriptsWrite);
  type.Field("onEndDrag", &GameObjectDragHandler::onEndDrag, ScriptsWrite);
  type.Field("onPosChanged", &GameObjectDragHandler::onPosChanged, ScriptsWrite);
  DescribePointerHandlers(type);
}

Vector2 GameObjectDragHandler::SetMapPos(Vector2 pos) {
  RectTransform& rect = GetRectTransform();
  const Vector2 low = ScreenPosToMapPos({});
  // The position marks the lower left corner, so the size comes off the upper limit: if the screen
  // ends at 960, an object 200 wide may go up to 760.
  const Vector2 high = ScreenPosToMapPos(Screen::Size()) - rect.SizeDelta();
  const Vector2 allowed{Clamp(pos.x, low.x, high.x), Clamp(pos.y, low.y, high.y)};
  rect.SetAnchoredPosition(allowed);
  onPosChanged();
  return allowed;
}

Vector2 GameObjectDragHandler::ScreenPosToMapPos(Vector2 screenPoint) {
  // Looked up late, because a copy is created at the top of the scene and placed afterwards.
  if (!canvas) canvas = Owner().GetComponentInParent<Canvas>();
  const Transform* parent = GetTransform().Parent();
  if (!parent) throw Error("\"{}\" has no parent to be dragged in", Name());
  const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
  return ScreenPointToLocalPoint(parent->GetRectTransform(), screenPoint, camera).value_or(Vector2{});
}

void GameObjectDragHandler::OnBeginDrag(const PointerEventData& event) {
  onBeginDrag();
  // Read after the callback, so a position that it sets is where the drag starts.
  startRtPos = GetRectTransform().AnchoredPosition();
  startMousePos = ScreenPosToMapPos(event.position);
}

void GameObjectDragHandler::OnDrag(const PointerEventData& event) {
  // Measured from the start and not from the last event, so clamping loses no travel. From 700
  // with a limit of 760, a travel of 100 stops at 760, and going back to 30 gives 730.
  SetMapPos(startRtPos + (ScreenPosToMapPos(event.position) - startMousePos));
}

// Brings an object that was placed beyond the edge back onto the screen.
void GameObjectDragHandler::OnFirstFrame() { SetMapPos(GetRectTransform().AnchoredPosition()); }

}  // namespace quarn
