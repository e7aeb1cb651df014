#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// Covers its rectangle with an unseen wall that hides the particles behind it, if they are drawn after it.
/// It takes over its object's scale.
class TParticleMask : public Component {
 public:
  int renderQueue = 0;  ///< Above 0, the wall's sorting order. Set before creation.

  void OnCreate() override;
  void OnEnable() override { CoverRect(); }
  void OnRectChanged() override { CoverRect(); }

 private:
  void CoverRect() const;
};

}  // namespace quarn
