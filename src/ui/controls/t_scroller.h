#pragma once

#include "engine/base/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/pointer_handlers.h"

namespace quarn {

/// Turns drags on its rectangle into one scroll position, with a rubber band past both ends, inertia, timed
/// scrolling and pull-to-load. It moves nothing itself: a subclass places its content in `UpdateCurrentPos`.
class TScroller : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  bool isLock = false;  ///< Drags are ignored.
  bool isVertical = true;
  Ref<SceneObject> topLoading;  ///< Shown while the content is pulled far enough past its start.

  /// The request to load more. The content then stays pulled until `FinishDragTop` and a later scroll.
  Callback<void()> dealDragTopHandler;
  Callback<void()> endDragHandler;

  /// 0 with the content's start at the top or left, and negative toward its end.
  float currentPos = 0;
  float maskSize = 0;  ///< Of the viewport, along the axis.
  float dragSpeed = 1;

  /// The position is brought into the new range after this frame's updates.
  virtual void SetContentSize(float size);

  /// Over `time` seconds of game time, or at once. Ignored while a load is pending.
  void ScrollToPos(float pos, float time);
  void FinishDragTop() { isTopLoading = false; }

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& /*eventData*/) override { EndDrag(true); }
  void EndDrag(bool withInertia);

  // These pick the coordinate along the axis, or across it ("inverse").
  int GetFlag() const { return isVertical ? 1 : -1; }
  float GetRectSize(Rect rect) const { return std::abs(GetVectorSize(rect.Size())); }
  float InverseGetRectSize(Rect rect) const { return std::abs(isVertical ? rect.width : rect.height); }
  float GetVectorSize(Vector2 v) const { return isVertical ? v.y : v.x; }
  Vector2 SetVectorSize(Vector2 v, float h) const { return isVertical ? Vector2{v.x, h} : Vector2{h, v.y}; }
  Vector2 InverseSetVectorSize(Vector2 v, float h) const {
    return isVertical ? Vector2{h, v.y} : Vector2{v.x, -h};
  }

 protected:
  /// Called after every change of `currentPos` that the scroller makes.
  virtual void UpdateCurrentPos() {}

  void Update() override;
  void AfterUpdate() override;
  void OnRectChanged() override { isMeasured = false; }

 private:
  void MeasureViewport();
  float Clamped(float pos) const;
  float StretchAgainst(float towardEnd) const;
  void Tween(float to, float seconds);
  void AdvanceTween();
  bool AdvanceInertia();
  Vector2 ScreenToLocal(const PointerEventData& eventData) const;

  float totalSize = 100;
  float addMaskSize = 0;  ///< How far the content can scroll; negative when it is shorter than the viewport.
  float tweenSize = 20;   ///< The rubber band's full stretch.
  float prevMaskSize = -1;
  bool isMeasured = false;
  bool isTopLoading = false;

  bool isStartDrag = false;
  Vector2 dragStartPos;
  float speed = 0;  ///< Units a second, smoothed over the drag.
  float dir = 1;
  bool isAcc = false;

  bool isTween = false;
  double tweenStartTime = 0;
  float tweenTotalTime = 0;
  float toPos = 0;
};

/// Reports the pointer's last movement, in screen pixels, when a drag ends.
class TScrollEvent : public Component, public IEndDragHandler {
 public:
  Callback<void(Vector2)> onEndDrag;

  void OnEndDrag(const PointerEventData& eventData) override;
  void OnDestroy() override { onEndDrag = nullptr; }
};

}  // namespace quarn
