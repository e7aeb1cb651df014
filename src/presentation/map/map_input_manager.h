#pragma once

#include "engine/base/animation_curve.h"
#include "engine/ui/events/pointer_handlers.h"

namespace quarn {

class Canvas;

/// Pans and zooms the world map that it sits on: taps, drags that glide on and spring back from the edges,
/// pinches, and moves that the scripts ask for. The map never shows anything beyond its edges.
///
/// The map is anchored and pivoted at its lower left, so its position runs from 0 down, in canvas units.
/// "Map points" are in its own local space. A position that is not finite is ignored.
class MapInputManager : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerExitHandler,
                        public IDragHandler,
                        public IBeginDragHandler,
                        public IEndDragHandler {
 public:
  enum class InputStatus { None, Down, Move, Tween, Scale, Back, Goto, Focus };

  Ref<Canvas> canvas;     ///< The root canvas above the map, unless one is given.
  Vector2 padding{1, 1};  ///< How far inside its edges the map comes to rest.
  Vector2 scaleRange{1, 5};
  float dragThreshold = 5;  ///< The most that a pointer may move in a click.
  bool lockX = false;
  bool lockY = false;
  bool lockScale = false;
  float currentScale = 1;
  float moveAcc = 4000;                        ///< How fast a glide slows, in units a second squared.
  AnimationCurve moveCurve{{{0, 0}, {1, 1}}};  ///< The progress of `Goto`.

  Callback<void()> onMapChange;  ///< After every placing of the map, changed or not.
  Callback<void(Vector2 mapPoint)> onClickEvent;
  Callback<void(Vector2 mapPoint)> onHold;        ///< At every press.
  Callback<void(Vector2 mapPoint)> onHoldCancel;  ///< Kept for the scripts; no input raises it.
  Callback<void()> onBeginDrag;
  Callback<void()> onEndDrag;

  InputStatus Status() const { return curInputStatus; }

  /// Places the map as near `pos` as its edges allow, and gives that position.
  Vector2 SafeSetMapPos(Vector2 pos);

  void SetDragable(bool able) { lockX = lockY = !able; }
  void SetGotoFinish(Callback<void()> action) { onGotoFinish = std::move(action); }

  /// Glides until the map point is under the screen's centre, in 1 / `factor` seconds or less.
  void Goto(Vector2 pos, int factor);

  /// Jumps so that the map point is under the screen's lower left corner.
  void MoveTo(Vector2 pos);

  /// Brings what is under the screen point to the centre. With a time, it is held there until other input
  /// comes.
  void FocusTo(Vector2 screenPos, float tweenTime);

  /// Zooms with the mouse wheel; for a desktop build to call each frame, since `Update` takes only touches.
  void WinInput();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 private:
  void OnCreate() override;
  void OnEnable() override { curInputStatus = InputStatus::None; }
  void Update() override;

  void Grab(InputStatus status, const PointerEventData& event);
  void CheckPinch();
  void ScaleWithPosition(Vector2 screenPos, float scale);
  void Glide();
  void BeginSpringBack(Vector2 overshoot);
  void SpringBack();
  void AdvanceGoto();
  void AdvanceFocus();

  Vector2 MapPos() const;
  Vector2 CanvasSize() const;
  Vector2 GetSafeMapPaddingPos(Vector2 pos, Vector2 pad) const;
  Vector2 ScreenPosToCanvasPos(Vector2 screenPos) const;
  Vector2 ScreenPosToMapPos(Vector2 screenPos) const;

  InputStatus curInputStatus = InputStatus::None;
  Callback<void()> onGotoFinish;

  // A press or drag.
  Vector2 startRtPos;
  Vector2 startMousePos;
  Vector2 prevMousePos;
  Vector2 moveSpeed;

  // A glide, and the spring back.
  Vector2 moveDir;
  float moveSpeedV = 0;
  Vector2 overPadding;
  double paddingBackTime = 0;

  // Goto and FocusTo. For the second, the end is the map point to hold.
  Vector2 gotoStartRtPos;
  Vector2 gotoEndRtPos;
  float gotoLerp = 0;
  float gotoLerpTotal = 1;
  double focusStartTm = 0;
  float tweenTm = 0;

  // A pinch, in screen pixels.
  float screenSize = 1;
  float touchStartDistance = -1;
  Vector2 startScaleFocusPos;
  float touchStartScale = 1;
};

}  // namespace quarn
