#pragma once

#include <memory>

#include "engine/reflect/shared_event.h"
#include "engine/ui/controls/button.h"

namespace quarn {

/// Relays presses to the scripts, and repeats while one is held, as a "+" button does.
class PointerHandler : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerExitHandler,
                       public IPointerEnterHandler {
 public:
  using OnLongClickEvent = SharedEvent<int>;
  using OnLongClickCancelEvent = SharedEvent<>;

  /// 1, 2, 3... during a hold; 0 on a release before the first of those.
  std::shared_ptr<OnLongClickEvent> onLongClick = std::make_shared<OnLongClickEvent>();

  /// On a release, and when the pointer leaves a hold that has repeated.
  std::shared_ptr<OnLongClickCancelEvent> onLongClickCancel = std::make_shared<OnLongClickCancelEvent>();

  Ref<Button> longClickButton;  ///< The two events come only while this is running and interactable.
  float intervalTime = 0.2f;    ///< Seconds of game time.

  /// Turns the press into a world point; else the nearest camera above does. With neither, the point stays in
  /// screen pixels, which are the world of an overlay canvas.
  Ref<Camera> camera;

  Callback<void(Vector3)> onPointerDown;
  Callback<void(SceneObject&)> onPointerUp;
  Callback<void(SceneObject&)> onPointerEnter;
  Callback<void(SceneObject&)> onPointerExit;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData&) override { onPointerEnter(Owner()); }

  void Update() override;
  void OnDisable() override { EndHold(); }

 private:
  bool IsButtonUsable() const;

  /// Gives the number of repeats that the hold had.
  int EndHold();

  bool isClickDown = false;
  double startTime = 0;
  int onClickCount = 0;
};

}  // namespace quarn
