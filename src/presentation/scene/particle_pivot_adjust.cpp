/*
 * Scales the particles' pivot each frame from the value saved on the first frame.
 */
#include "src/presentation/scene/particle_pivot_adjust.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(ParticlePivotAdjust, Component) {
  type.Internal();
  type.Field("originPivot", &ParticlePivotAdjust::originPivot, Authored);
  type.Field("rRenderer", &ParticlePivotAdjust::rRenderer, Authored);
}

void ParticlePivotAdjust::OnFirstFrame() {
  rRenderer = Owner().GetComponent<ParticleSystem>();
  if (rRenderer) originPivot = rRenderer->pivot;
}

void ParticlePivotAdjust::Update() {
  // Starting from the saved pivot keeps the scale from compounding: 0.5 at scale 2 stays at 1
  // instead of doubling each frame.
  if (rRenderer) rRenderer->pivot = Scale(originPivot, GetTransform().LossyScale());
}

}  // namespace quarn
