#include "src/ui/animation/graphic_animations.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(AlphaAnimation, TTweenAnimation) {
  type.Field("from", &AlphaAnimation::from, Authored | Scripts);
  type.Field("to", &AlphaAnimation::to, Authored | Scripts);
}

void AlphaAnimation::TweenPlayIntervarl(float) {}

}  // namespace quarn
