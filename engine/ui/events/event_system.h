#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

class Camera;

/// The foremost graphic at a screen point.
struct PointerHit {
  SceneObject* object = nullptr;  ///< Null when there is none.
  Camera* eventCamera = nullptr;
};

/// Delivers the touches to the UI as pointer events (see pointer_handlers.h), each finger on its own.
///
/// While the current event system is switched off the UI takes no presses, and those in progress are
/// cancelled: they end without a click.
class EventSystem : public Component {
 public:
  float pixelDragThreshold = 10;  ///< How far a press must move to become a drag.

  /// The scene's first event system, on or off. A scene without one is given one, which ends with the scene.
  static EventSystem& Current();

  static PointerHit Raycast(Vector2 screenPoint);

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace quarn
