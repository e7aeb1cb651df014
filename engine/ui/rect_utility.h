#pragma once

#include <optional>

#include "engine/base/vector.h"

// Between screen pixels and rect transforms. The camera is the canvas's `EventCamera`: null for an overlay.

namespace quarn {

class Camera;
class RectTransform;

/// Where the point meets the rectangle's plane, in its local space and whether or not inside it. None when it
/// misses the plane, or the rectangle is scaled to nothing.
std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint,
                                               const Camera* camera);

bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

Vector2 WorldToScreenPoint(Vector3 worldPoint, const Camera* camera);

}  // namespace quarn
