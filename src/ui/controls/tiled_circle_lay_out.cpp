/*
 * Puts the active children side by side on a circle whose centre lies `radius` away from the
 * origin, so the middle of the row falls on the origin. `ReLayout` gives each child a signed
 * place, and `DirectionAt` turns that into a direction from the centre.
 */
#include "src/ui/controls/tiled_circle_lay_out.h"

#include <cmath>
#include <vector>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(TiledCircleLayOut, Component) {
  type.Internal();
  type.Field("toCenter", &TiledCircleLayOut::toCenter, Authored);
  type.Field("radius", &TiledCircleLayOut::radius, Authored);
  type.Field("offset", &TiledCircleLayOut::offset, Authored);
}

void TiledCircleLayOut::ReLayout() const {
  std::vector<Transform*> children;
  for (Transform* child : GetTransform().Children()) {
    if (child->Owner().IsActiveSelf()) children.push_back(child);
  }

  const Vector2 centre = Normalized(toCenter) * radius;
  // Three children get 1, 0 and -1; four get 1.5, 0.5, -0.5 and -1.5, so none sits on the origin.
  float places = (static_cast<float>(children.size()) - 1) / 2;
  for (Transform* child : children)
    child->SetLocalPosition(ToVector3(centre + DirectionAt(places--) * radius));
}

Vector2 TiledCircleLayOut::DirectionAt(float places) const {
  const Vector2 middle = -Normalized(toCenter);
  if (places == 0) return middle;

  // The arc ends where it points this way, and half a turn before that.
  const Vector2 limit =
      toCenter.x != 0 ? Vector2{0, toCenter.x > 0 ? -1.0f : 1.0f} : Vector2{toCenter.y > 0 ? 1.0f : -1.0f, 0};
  const Vector2 left{-middle.y, middle.x};
  const Vector2 towardLimit = Dot(left, limit) > 0 ? left : -left;
  const float limitAngle = std::atan2(Dot(towardLimit, limit), Dot(middle, limit));
  // By default place 1 gives 1 * 20 / 400 = 0.05 radians, 10 units along the arc. Children beyond
  // either limit share the point at that limit.
  const float angle = Clamp(places * offset / (2 * radius), limitAngle - kPi, limitAngle);
  return middle * std::cos(angle) + towardLimit * std::sin(angle);
}

}  // namespace quarn
