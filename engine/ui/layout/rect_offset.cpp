/*
 * Describes the four margins to reflection, open to templates and scripts, with one constructor
 * taking nothing and one taking four whole numbers.
 */
#include "engine/ui/layout/rect_offset.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(RectOffset) {
  type.Constructor<>();
  type.Constructor<int, int, int, int>();
  type.Field("left", &RectOffset::left, Authored | Scripts);
  type.Field("right", &RectOffset::right, Authored | Scripts);
  type.Field("top", &RectOffset::top, Authored | Scripts);
  type.Field("bottom", &RectOffset::bottom, Authored | Scripts);
}

}  // namespace quarn
