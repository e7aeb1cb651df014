#pragma once

#include "engine/render/renderer.h"

namespace quarn {

/// Grays a model, and leaves the others that share its material alone.
class U3DGray : public Component {
 public:
  Ref<MeshRenderer> mr;  ///< The object's own, unless another is set.

  /// Does nothing without a renderer or a material.
  void SetGray(bool isGray);

  void OnCreate() override;
};

}  // namespace quarn
