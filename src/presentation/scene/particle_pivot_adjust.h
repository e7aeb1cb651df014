#pragma once

#include "engine/motion/particle_system.h"

namespace quarn {

/// Keeps the pivot of its object's particles in proportion to the object's world scale.
class ParticlePivotAdjust : public Component {
 public:
  Vector3 originPivot;  ///< The pivot as it was before the first frame.
  Ref<ParticleSystem> rRenderer;

  void OnFirstFrame() override;
  void Update() override;
};

}  // namespace quarn
