/*
 * Narrows the rectangle's hit test to a quadrilateral, by checking that the point lies on the same
 * side of all four edges.
 */
#include "src/ui/behaviours/pelk_c_hittest.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/ui/rect_utility.h"

namespace quarn {

QUARN_DESCRIBE(PelkCHittest, TEmptyGraphic) {
  type.Internal();
  type.Field("a", &PelkCHittest::a, Authored);
  type.Field("b", &PelkCHittest::b, Authored);
  type.Field("c", &PelkCHittest::c, Authored);
  type.Field("d", &PelkCHittest::d, Authored);
}

bool PelkCHittest::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!TEmptyGraphic::Raycast(screenPoint, eventCamera)) return false;
  const auto point = ScreenPointToLocalPoint(GetRectTransform(), screenPoint, eventCamera);
  if (!point) return false;

  const auto side = [&](Vector2 from, Vector2 to) {
    return Cross(ToVector3(to - from), ToVector3(*point - from)).z;
  };
  // With the default corners, (0, 0) gives 20000 for each edge and hits. (150, 0) gives -10000 for
  // the edge from `b` to `c` but 20000 for the one from `a` to `b`, and misses. A point on an edge
  // gives 0, which fails both tests.
  const auto [least, most] = std::minmax({side(a, b), side(b, c), side(c, d), side(d, a)});
  return least > 0 || most < 0;
}

}  // namespace quarn
