#pragma once

#include "engine/base/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace quarn {

/// One finger's press, as its handlers see it. Positions are screen pixels.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  ///< Since the last frame.
  Vector2 pressPosition;
  int clickCount = 1;  ///< 2 for the second tap of a double tap.
  bool dragging = false;

  /// The cameras of the canvases under the press and under the pointer now; empty for an overlay.
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;

  Ref<SceneObject> pointerEnter;  ///< The object of the graphic under the pointer.
  Ref<SceneObject> pointerPress;  ///< The object that took the press.
  Ref<SceneObject> pointerDrag;   ///< The object that takes the drag, should the press become one.
};

}  // namespace quarn
