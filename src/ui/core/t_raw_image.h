#pragma once

#include "engine/ui/raw_image.h"
#include "src/ui/core/variant_graphic.h"

namespace quarn {

/// The toolkit's raw image: it can be clipped, grayed and cut to a shape.
class TRawImage : public VariantGraphic<RawImage>, public IGrayable {
 public:
  Ref<Texture> selfMask;  ///< Stretched over the image, whose alpha it multiplies. Set before creation.

  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  void OnCreate() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;
};

}  // namespace quarn
