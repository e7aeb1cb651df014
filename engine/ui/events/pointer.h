#pragma once

#include <vector>

#include "engine/scene/input.h"
#include "engine/ui/events/pointer_event_data.h"

namespace quarn {

/// Turns one finger's touch into pointer events. Any handler may destroy, hide or move any object, so each
/// step looks at the scene afresh.
class Pointer {
 public:
  explicit Pointer(int fingerId) { event.pointerId = fingerId; }

  int FingerId() const { return event.pointerId; }

  /// Sends the events of the touch's present frame.
  void Follow(const Touch& touch, float dragThreshold);

  /// Ends the press as if the finger had slid off everything and let go.
  void Cancel();

 private:
  void HoverOver(SceneObject* object);
  void Press(int tapCount);
  void Drag(float threshold);
  void Release();

  PointerEventData event;
  std::vector<Ref<SceneObject>> hovered;  ///< The object under the pointer, then those above it.
};

}  // namespace quarn
