/*
 * Describes the graphic to reflection, with no members of its own.
 */
#include "src/ui/core/t_empty_graphic.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TEmptyGraphic, Graphic) {}

}  // namespace quarn
