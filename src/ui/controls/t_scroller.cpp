/*
 * Turns drags and timed motion into `currentPos`, which runs from 0 down to minus the scrollable
 * length. A drag moves it directly, with growing resistance past the ends; the release then starts
 * a tween back into range, or inertia, and `Update` advances whichever is running. Changes of size
 * are settled in `AfterUpdate`, which measures the viewport and clamps the position. While
 * `isTopLoading` is set, drag movements and `ScrollToPos` are ignored.
 */
#include "src/ui/controls/t_scroller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

constexpr float kStretchShare = 0.2f;
constexpr float kSpeedSmoothing = 0.3f;
constexpr float kSnapBackSeconds = 0.4f;
// At this rate a speed of 2000 lasts half a second and carries the content about 500 units.
constexpr float kDeceleration = 4000;

}  // namespace

QUARN_DESCRIBE(TScroller, Component) {
  type.Requires<RectTransform>();
  type.Field("isLock", &TScroller::isLock, Authored | Scripts);
  type.Field("isVertical", &TScroller::isVertical, Authored | Scripts);
  type.Field("topLoading", &TScroller::topLoading, Authored | Scripts);
  type.Field("dealDragTopHandler", &TScroller::dealDragTopHandler, ScriptsWrite);
  type.Field("endDragHandler", &TScroller::endDragHandler, ScriptsWrite);
  type.Field("currentPos", &TScroller::currentPos, Authored | Scripts);
  type.Field("maskSize", &TScroller::maskSize, Authored | Scripts);
  type.Field("dragSpeed", &TScroller::dragSpeed, Authored);
  type.Method("FinishDragTop", &TScroller::FinishDragTop);
  type.Method("SetContentSize", &TScroller::SetContentSize);
  type.Method("ScrollToPos", &TScroller::ScrollToPos);
  type.Method("OnBeginDrag", &TScroller::OnBeginDrag);
  type.Method("OnDrag", &TScroller::OnDrag);
  type.Method("OnEndDrag",
              [](TScroller& self, const PointerEventData* eventData) { self.EndDrag(eventData != nullptr); });
  type.Method("GetFlag", &TScroller::GetFlag);
  type.Method("GetRectSize", &TScroller::GetRectSize);
  type.Method("InverseGetRectSize", &TScroller::InverseGetRectSize);
  type.Method("GetVectorSize", &TScroller::GetVectorSize);
  type.Method("SetVectorSize", &TScroller::SetVectorSize);
  type.Method("InverseSetVectorSize", &TScroller::InverseSetVectorSize);
}

QUARN_DESCRIBE(TScrollEvent, Component) {
  type.Field("onEndDrag", &TScrollEvent::onEndDrag, ScriptsWrite);
  type.Method("OnEndDrag", &TScrollEvent::OnEndDrag);
  type.Method("OnDestroy", &TScrollEvent::OnDestroy);
  type.Method("OnDestory", &TScrollEvent::OnDestroy);
}

void TScroller::SetContentSize(float size) {
  totalSize = size;
  // Measured at once, so that a `ScrollToPos` straight after is clamped to the new range; clearing
  // `isMeasured` leaves the correction of `currentPos` to `AfterUpdate`.
  MeasureViewport();
  isMeasured = false;
}

void TScroller::ScrollToPos(float pos, float time) {
  if (isTopLoading) return;
  isTween = isAcc = false;
  if (time > 0) return Tween(Clamped(pos), time);
  currentPos = Clamped(pos);
  UpdateCurrentPos();
}

void TScroller::OnBeginDrag(const PointerEventData& eventData) {
  if (isLock) return;
  isTween = isAcc = false;
  isStartDrag = true;
  dragStartPos = ScreenToLocal(eventData);
}

void TScroller::OnDrag(const PointerEventData& eventData) {
  if (!isStartDrag || isLock || isTopLoading) return;
  const Vector2 point = ScreenToLocal(eventData);
  const float along = GetVectorSize(point - std::exchange(dragStartPos, point));
  if (!std::isfinite(along)) return;
  // A `deltaTime` of 0 gives no finite pace, which would spoil the smoothed `speed` from then on.
  if (const float pace = std::abs(along / Time::deltaTime); std::isfinite(pace))
    speed = Lerp(speed, pace, kSpeedSmoothing);

  const float towardEnd = along * static_cast<float>(GetFlag());
  // `speed` has no sign, so `dir` supplies it: -1 toward the end, where `currentPos` falls.
  dir = towardEnd > 0 ? -1.0f : towardEnd < 0 ? 1.0f : 0.0f;
  const float give = 1 - StretchAgainst(towardEnd);
  if (topLoading) topLoading->SetActive(false);
  if (topLoading && currentPos >= tweenSize / 2) topLoading->SetActive(true);
  // Halfway along the band `give` is 0.5, so the content moves by a quarter of the pointer's
  // movement, times `dragSpeed`.
  currentPos -= give * give * dragSpeed * towardEnd;
  UpdateCurrentPos();
}

void TScroller::EndDrag(bool withInertia) {
  if (!isStartDrag || isLock) return;
  if (topLoading && topLoading->IsActiveSelf()) {
    topLoading->SetActive(false);
    // Set before the call, so that a handler which calls `FinishDragTop` at once clears it, and
    // the release goes on to snap back.
    if (dealDragTopHandler) isTopLoading = true;
    dealDragTopHandler();
  }
  if (isTopLoading) return;

  float target = 0;
  if (currentPos > 0) {
    Tween(target, kSnapBackSeconds);
  } else if (-currentPos > addMaskSize) {
    // Content shorter than the viewport has a negative `addMaskSize`; the `min` then sends it back
    // to 0.
    target = std::min(0.0f, -addMaskSize);
    Tween(target, kSnapBackSeconds);
  } else if (withInertia) {
    isTween = false;
    isAcc = true;
  }
  if (endDragHandler) LogInfo("{}", target);
  endDragHandler();
}

void TScroller::Update() {
  if (isTween) {
    AdvanceTween();
  } else if (!isAcc || !AdvanceInertia()) {
    return;
  }
  UpdateCurrentPos();
}

void TScroller::AfterUpdate() {
  if (isMeasured) return;
  MeasureViewport();
  // Makes the first shift 0. Later, content of 1000 at -300 in a viewport of 500 is 200 from its
  // end; if the viewport grows to 600, moving to -200 keeps that 200.
  if (prevMaskSize < 0) prevMaskSize = maskSize;
  // A viewport that changes its size keeps its distance from the content's end, except at the very start.
  if (currentPos != 0) currentPos = Clamped(currentPos + (maskSize - prevMaskSize));
  prevMaskSize = maskSize;
  // Before the call, so that content which changes its size in it is measured again.
  isMeasured = true;
  UpdateCurrentPos();
}

void TScroller::MeasureViewport() {
  maskSize = GetRectSize(GetRectTransform().GetRect());
  tweenSize = kStretchShare * maskSize;
  addMaskSize = totalSize - maskSize;
}

float TScroller::Clamped(float pos) const { return Clamp(pos, std::min(0.0f, -addMaskSize), 0.0f); }

/// How taut the rubber band is against a movement, from 0 to 1.
float TScroller::StretchAgainst(float towardEnd) const {
  const float over = towardEnd < 0 ? currentPos : towardEnd > 0 ? -currentPos - addMaskSize : 0;
  if (!(over > 0)) return 0;
  return over < tweenSize ? over / tweenSize : 1;
}

// `seconds` must be above 0, as `AdvanceTween` divides by it.
void TScroller::Tween(float to, float seconds) {
  isTween = true;
  isAcc = false;
  toPos = to;
  tweenStartTime = Time::time;
  tweenTotalTime = seconds;
}

void TScroller::AdvanceTween() {
  // Each step starts from where the last one ended, which eases the motion out.
  const auto share = static_cast<float>((Time::time - tweenStartTime) / tweenTotalTime);
  isTween = share < 1;
  // From 100 to 0, shares of 0.25, 0.5 and 0.75 give 75, 37.5 and about 9.4; the last step lands
  // exactly on `toPos`.
  currentPos = isTween ? Lerp(currentPos, toPos, share) : toPos;
}

/// False when it has come to rest without moving.
bool TScroller::AdvanceInertia() {
  speed -= kDeceleration * Time::deltaTime;
  isAcc = speed > 0;
  if (!isAcc) return false;
  const float unbounded = currentPos + speed * Time::deltaTime * dir;
  currentPos = Clamped(unbounded);
  // Within the range clamping changes nothing, so a difference means that an end was hit. That
  // step still returns true, so that the final position is placed.
  isAcc = currentPos == unbounded;
  return true;
}

Vector2 TScroller::ScreenToLocal(const PointerEventData& eventData) const {
  // When the point can't be converted, the last one stands in, and `OnDrag` sees no movement.
  return ScreenPointToLocalPoint(GetRectTransform(), eventData.position, eventData.pressEventCamera)
      .value_or(dragStartPos);
}

void TScrollEvent::OnEndDrag(const PointerEventData& eventData) { onEndDrag(eventData.delta); }

}  // namespace quarn
