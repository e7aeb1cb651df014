#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace quarn {

/// Dresses a model in one of several materials.
class MaterialSwitcher : public Component {
 public:
  std::vector<Ref<Material>> mats;
  int index = 0;  ///< The one last switched to.

  /// The first skinned renderer on or below the object, active or not; it is kept once found.
  SkinnedMeshRenderer* Render();

  /// Gives the renderer that material, and returns it. A bad index or a missing renderer is an error.
  Material* SwitchMat(int newIndex);

 private:
  Ref<SkinnedMeshRenderer> render;
};

}  // namespace quarn
