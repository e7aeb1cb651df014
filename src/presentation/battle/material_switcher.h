#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace quarn {

/// Swaps a model's material among a prepared list.
class MaterialSwitcher : public Component {
 public:
  std::vector<Ref<Material>> mats;
  int index = 0;  ///< The last one switched to.

  /// The first skinned renderer on or below the object, active or not.
  Ref<SkinnedMeshRenderer> Render();

  /// Gives the material that the model now has.
  Material* SwitchMat(int newIndex);

 private:
  Ref<SkinnedMeshRenderer> render;
};

}  // namespace quarn
