#pragma once

#include "engine/ui/raw_image.h"
#include "src/ui/core/variant_graphic.h"

namespace quarn {

/// The toolkit's raw image: it can be clipped, grayed and cut to a shape.
class TRawImage : public VariantGraphic<RawImage>, public IGrayable {
 public:
  /// Stretched over the image, whose alpha it multiplies. Templates alone set it: the material takes it on
  /// creation, and a later change would reach the mesh but not the material.
  Ref<Texture> selfMask;

  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  void OnCreate() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;
};

}  // namespace quarn
