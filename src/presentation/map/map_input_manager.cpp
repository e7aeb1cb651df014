/*
 * Moves and zooms a map under a canvas by touch, pointer, wheel and script. `curInputStatus`
 * decides who is in charge: the pointer handlers and the script calls set it, and `Update`
 * advances the motion it names, after looking for a pinch. Positions are changed through
 * `SafeSetMapPos`, which keeps the map over the canvas and reports the change. Drags work in
 * canvas coordinates, while clicks and targets are points on the map.
 */
#include "src/presentation/map/map_input_manager.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

using Status = MapInputManager::InputStatus;

// The glide after a drag starts from this share of the finger's speed.
constexpr float kGlideShareOfDragSpeed = 0.8f;
// Share of the newest speed that is blended in at each drag event; a lower one makes the glide
// steadier but slower to follow.
constexpr float kSpeedSmoothing = 0.3f;
constexpr float kSpringBackSeconds = 1;
constexpr float kGotoDistanceUnit = 10000;
// Fingers that spread by a tenth of the screen's diagonal add 0.2 to the scale.
constexpr float kZoomPerScreenDiagonal = 2;
constexpr float kZoomPerWheelNotch = 0.1f;

}  // namespace

QUARN_DESCRIBE(MapInputManager::InputStatus) {
  type.Enumerator("None", Status::None);
  type.Enumerator("Down", Status::Down);
  type.Enumerator("Move", Status::Move);
  type.Enumerator("Tween", Status::Tween);
  type.Enumerator("Scale", Status::Scale);
  type.Enumerator("Back", Status::Back);
  type.Enumerator("Goto", Status::Goto);
  type.Enumerator("Focus", Status::Focus);
}

QUARN_DESCRIBE(MapInputManager, Component) {
  using Self = MapInputManager;
  type.Requires<RectTransform>();
  type.Field("canvas", &Self::canvas, Authored | Scripts);
  type.Field("padding", &Self::padding, Authored | Scripts);
  type.Field("scaleRange", &Self::scaleRange, Authored | Scripts);
  type.Field("dragThreshold", &Self::dragThreshold, Authored | Scripts);
  type.Field("lockX", &Self::lockX, Authored | Scripts);
  type.Field("lockY", &Self::lockY, Authored | Scripts);
  type.Field("lockScale", &Self::lockScale, Authored | Scripts);
  type.Field("currentScale", &Self::currentScale, Authored | Scripts);
  type.Field("moveAcc", &Self::moveAcc, Authored);
  type.Field("moveCurve", &Self::moveCurve, Authored | Scripts);
  type.Field("onMapChange", &Self::onMapChange, Scripts);
  type.Field("onClickEvent", &Self::onClickEvent, Scripts);
  type.Field("onHold", &Self::onHold, Scripts);
  type.Field("onHoldCancel", &Self::onHoldCancel, Scripts);
  type.Field("onBeginDrag", &Self::onBeginDrag, Scripts);
  type.Field("onEndDrag", &Self::onEndDrag, Scripts);
  type.Method("SafeSetMapPos", &Self::SafeSetMapPos);
  type.Method("SetDragable", &Self::SetDragable);
  type.Method("SetGotoFinish", &Self::SetGotoFinish);
  type.Method("Goto", &Self::Goto);
  type.Method("MoveTo", &Self::MoveTo);
  type.Method("FocusTo", &Self::FocusTo);
  DescribePointerHandlers(type);
}

// A canvas that is already set takes precedence over the one found above. The geometry methods
// need one or the other.
void MapInputManager::OnCreate() {
  const Canvas* above = Owner().GetComponentInParent<Canvas>();
  if (!canvas && above) canvas = &above->RootCanvas();
  screenSize = Length(Screen::Size());
}

void MapInputManager::Update() {
  // Comes before the switch, so that a pinch stops a running glide or goto in the same frame.
  CheckPinch();
  switch (curInputStatus) {
    case Status::Tween:
      return Glide();
    case Status::Back:
      return SpringBack();
    case Status::Goto:
      return AdvanceGoto();
    case Status::Focus:
      return AdvanceFocus();
    default:
      return;
  }
}

// Presses and drags

void MapInputManager::OnPointerDown(const PointerEventData& event) {
  if (curInputStatus == Status::Scale) return;
  // A press during a drag ends that drag, so listeners get the end that belongs to their
  // `onBeginDrag`.
  if (curInputStatus == Status::Move) onEndDrag();
  // Replacing the status also stops a glide, spring or goto in progress. A goto cut short this way
  // does not call `onGotoFinish`.
  Grab(Status::Down, event);
  onHold(ScreenPosToMapPos(event.position));
}

void MapInputManager::OnPointerUp(const PointerEventData& event) {
  if (curInputStatus != Status::Down) return;
  // Measured in canvas units, so the threshold does not depend on the map's zoom.
  if (Distance(ScreenPosToCanvasPos(event.position), startMousePos) > dragThreshold) return;
  curInputStatus = Status::None;
  // `OnDrag` blends into the speed it finds, so without this an old drag would still colour the
  // next one.
  moveSpeed = {};
  onClickEvent(ScreenPosToMapPos(event.position));
}

void MapInputManager::OnPointerExit(const PointerEventData&) {
  if (curInputStatus == Status::Down) curInputStatus = Status::None;
}

void MapInputManager::OnBeginDrag(const PointerEventData& event) {
  if (curInputStatus == Status::Scale) return;
  onBeginDrag();
  Grab(Status::Move, event);
}

void MapInputManager::OnDrag(const PointerEventData& event) {
  if (curInputStatus != Status::Move) return;
  const Vector2 point = ScreenPosToCanvasPos(event.position);
  // A move of 10 units in 0.02 seconds is 500 a second, and 400 after the share; from rest, the
  // smoothed speed becomes 120.
  const Vector2 pace =
      (point - std::exchange(prevMousePos, point)) / Time::deltaTime * kGlideShareOfDragSpeed;
  // A frame time of zero gives no finite pace; the last good speed is kept.
  if (IsFinite(pace)) moveSpeed = Lerp(moveSpeed, pace, kSpeedSmoothing);
  Vector2 offset = point - startMousePos;
  if (lockX) moveSpeed.x = offset.x = 0;
  if (lockY) moveSpeed.y = offset.y = 0;
  // Placed from the start of the drag and not step by step, so what is cut off at an edge does not
  // add up and the map stays with the finger on its way back.
  SafeSetMapPos(startRtPos + offset);
}

void MapInputManager::OnEndDrag(const PointerEventData&) {
  if (curInputStatus != Status::Move) return;
  onEndDrag();
  moveSpeedV = Length(moveSpeed);
  moveDir = Normalized(moveSpeed);
  // A drag may reach the map's very edge, but the resting place keeps `padding` away from it. The
  // difference is what has to be sprung back.
  const Vector2 overshoot = MapPos() - GetSafeMapPaddingPos(MapPos(), padding);
  if ((!lockX && overshoot.x != 0) || (!lockY && overshoot.y != 0)) {
    BeginSpringBack(overshoot);
  } else {
    curInputStatus = Status::Tween;
  }
}

void MapInputManager::Grab(InputStatus status, const PointerEventData& event) {
  curInputStatus = status;
  startRtPos = MapPos();
  startMousePos = prevMousePos = ScreenPosToCanvasPos(event.position);
}

// Slows down by `moveAcc` and stops at an edge. There the map stands inside the padding strip, so
// it springs back by the distance from where it was placed to the padded position.
void MapInputManager::Glide() {
  moveSpeedV -= moveAcc * Time::deltaTime;
  // Written as a negation so that a speed that is not a number also ends the glide.
  if (!(moveSpeedV > 0)) {
    curInputStatus = Status::None;
    return;
  }
  const Vector2 target = MapPos() + moveDir * (moveSpeedV * Time::deltaTime);
  const Vector2 placed = SafeSetMapPos(target);
  if (placed == target) return;
  curInputStatus = Status::None;
  if (const Vector2 padded = GetSafeMapPaddingPos(target, padding); padded != target)
    BeginSpringBack(placed - padded);
}

void MapInputManager::BeginSpringBack(Vector2 overshoot) {
  curInputStatus = Status::Back;
  overPadding = overshoot;
  paddingBackTime = Time::time;
}

// Shrinks the rest of the overshoot and moves the map by the amount it shrank. With 50 left and a
// share of 0.1, 45 remain and the map moves by -5. The share grows with time, so the rest dwindles
// faster and faster.
void MapInputManager::SpringBack() {
  const auto share = static_cast<float>(Time::time - paddingBackTime) / kSpringBackSeconds;
  if (share >= 1) curInputStatus = Status::None;
  const Vector2 before = std::exchange(overPadding, Lerp(overPadding, Vector2{}, share));
  SafeSetMapPos(MapPos() + (overPadding - before));
}

// Zoom

void MapInputManager::CheckPinch() {
  const std::span<const Touch> touches = Input::Touches();
  // Reads two touches without a test, so it may be called only where there are two.
  const auto either = [&](TouchPhase phase) {
    return touches[0].phase == phase || touches[1].phase == phase;
  };
  if (touches.size() == 2) {
    curInputStatus = Status::Scale;
    const float distance = Distance(touches[0].position, touches[1].position);
    // A pinch also begins when a third finger leaves two behind.
    if (either(TouchPhase::Began) || touchStartDistance < 0) {
      // Zoom is reckoned from these starting values and not from the last frame, so rounding does
      // not pile up. The focus stays where the pinch began.
      touchStartDistance = distance;
      startScaleFocusPos = (touches[0].position + touches[1].position) / 2;
      touchStartScale = currentScale;
    }
    if (either(TouchPhase::Moved)) {
      const float spread = (distance - touchStartDistance) / screenSize;
      ScaleWithPosition(startScaleFocusPos, touchStartScale + spread * kZoomPerScreenDiagonal);
    }
    if (!touches[0].IsLifted() && !touches[1].IsLifted()) return;
  }
  // A negative distance means that no pinch is under way. This is reached when a finger lifts or
  // when the number of touches is not two.
  touchStartDistance = -1;
  if (curInputStatus == Status::Scale) curInputStatus = Status::None;
}

void MapInputManager::WinInput() {
  if (Input::WheelDelta() == 0) return;
  ScaleWithPosition(Input::PointerPosition(), currentScale + kZoomPerWheelNotch * Input::WheelDelta());
}

void MapInputManager::ScaleWithPosition(Vector2 screenPos, float scale) {
  if (lockScale) return;
  RectTransform& map = GetRectTransform();
  // What remains of the map without its padding must cover the canvas. A map 2200 wide with a
  // padding of 100 on a canvas 1000 wide gives a floor of 1000 / 2000 = 0.5. The floor is applied
  // after the range, and so may exceed its upper end.
  const Vector2 inner = map.GetRect().Size() - padding * 2;
  scale = std::max(
      {Clamp(scale, scaleRange.x, scaleRange.y), CanvasSize().y / inner.y, CanvasSize().x / inner.x});
  if (!std::isfinite(scale)) return;

  currentScale = scale;
  // Taken before the scale changes, since the conversion depends on it. The map is then shifted
  // against the growth to keep this point in place: for a point at (300, 200) and a scale from 1
  // to 1.5, by (-150, -100).
  const Vector2 held = ScreenPosToMapPos(screenPos);
  const float growth = scale - map.LocalScale().x;
  map.SetLocalScale(kUnitScale * scale);
  SafeSetMapPos(MapPos() - held * growth);
}

// Moves that the scripts ask for

void MapInputManager::Goto(Vector2 pos, int factor) {
  gotoStartRtPos = gotoEndRtPos = MapPos();
  const Vector2 way = (ScreenPosToMapPos(Screen::Size() / 2) - pos) * currentScale;
  const float distance = std::isfinite(Length(way)) ? Length(way) : 0;
  if (distance > 0) gotoEndRtPos += way;
  // Long glides are quicker; without the floor, the sine would make some of them endless.
  const float hurry = std::max(1 + std::sin(distance / kGotoDistanceUnit), 1.0f);
  gotoLerp = 0;
  gotoLerpTotal = 1 / (static_cast<float>(std::max(factor, 1)) * hurry);
  curInputStatus = Status::Goto;
}

void MapInputManager::AdvanceGoto() {
  gotoLerp += Time::deltaTime;
  const float progress = moveCurve.Evaluate(gotoLerp / gotoLerpTotal);
  SafeSetMapPos(gotoStartRtPos * (1 - progress) + gotoEndRtPos * progress);
  // The end is judged by the curve's value and not by the time, so `moveCurve` has to reach 1.
  if (progress < 1) return;
  // Set before the callback, which may start another move; the other order would cancel it.
  curInputStatus = Status::None;
  onGotoFinish();
}

// Brings a map point to the screen's origin at once. If the origin shows x = 100 and 300 is asked
// for at scale 2, the map moves by -400.
void MapInputManager::MoveTo(Vector2 pos) {
  SafeSetMapPos(MapPos() + (ScreenPosToMapPos({}) - pos) * currentScale);
}

void MapInputManager::FocusTo(Vector2 screenPos, float tweenTime) {
  curInputStatus = Status::None;
  gotoStartRtPos = MapPos();
  // Holds a point on the map here, not a position of the map as in `Goto`; `AdvanceFocus` turns it
  // into one.
  gotoEndRtPos = ScreenPosToMapPos(screenPos);
  focusStartTm = Time::time;
  tweenTm = tweenTime;
  if (tweenTime > 0) {
    curInputStatus = Status::Focus;
  } else {
    // Without a tween time this single step already lands on the target.
    AdvanceFocus();
  }
}

void MapInputManager::AdvanceFocus() {
  const Vector2 target = CanvasSize() / 2 - gotoEndRtPos;
  const auto elapsed = static_cast<float>(Time::time - focusStartTm);
  SafeSetMapPos(elapsed < tweenTm ? Lerp(gotoStartRtPos, target, elapsed / tweenTm) : target);
}

// Geometry

Vector2 MapInputManager::SafeSetMapPos(Vector2 pos) {
  // A position that is not finite is replaced by the present one, so it cannot spoil the
  // transform.
  const Vector2 bounded = GetSafeMapPaddingPos(IsFinite(pos) ? pos : MapPos(), {});
  // A map smaller than the canvas has a positive lower bound; this holds it at 0 instead.
  const Vector2 placed{std::min(0.0f, bounded.x), std::min(0.0f, bounded.y)};
  GetRectTransform().SetAnchoredPosition(placed);
  onMapChange();
  // Returned so that `Glide` can tell whether an edge cut the move short.
  return placed;
}

Vector2 MapInputManager::MapPos() const { return GetRectTransform().AnchoredPosition(); }

Vector2 MapInputManager::CanvasSize() const { return canvas->GetRectTransform().GetRect().Size(); }

// For a canvas 1000 wide and a map 3000 wide at scale 1, x is kept between -2000 and 0; a `pad` of
// 100 narrows that to -1900 and -100.
Vector2 MapInputManager::GetSafeMapPaddingPos(Vector2 pos, Vector2 pad) const {
  const RectTransform& map = GetRectTransform();
  const Vector2 lowest = CanvasSize() - quarn::Scale(map.GetRect().Size(), ToVector2(map.LocalScale())) + pad;
  for (int axis : {0, 1}) {
    if (pos[axis] < lowest[axis]) {
      pos[axis] = lowest[axis];
    } else if (pos[axis] > -pad[axis]) {
      pos[axis] = -pad[axis];
    }
  }
  return pos;
}

// When the point cannot be converted, this and the next method give the origin.
Vector2 MapInputManager::ScreenPosToCanvasPos(Vector2 screenPos) const {
  return ScreenPointToLocalPoint(canvas->GetRectTransform(), screenPos, canvas->EventCamera())
      .value_or(Vector2{});
}

Vector2 MapInputManager::ScreenPosToMapPos(Vector2 screenPos) const {
  return ScreenPointToLocalPoint(GetRectTransform(), screenPos, canvas->EventCamera()).value_or(Vector2{});
}

}  // namespace quarn
