#include "src/core/yield_helper.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(YieldHelper, Component) { type.Internal(); }

}  // namespace quarn
