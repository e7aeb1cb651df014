#pragma once

#include "engine/ui/image.h"
#include "src/ui/core/variant_graphic.h"

namespace quarn {

/// The toolkit's image: it can be clipped, grayed, cut to a shape and mirrored.
class TXImage : public VariantGraphic<Image>, public IGrayable {
 public:
  /// Stretched over the image, whose alpha it multiplies. Templates alone set it: the material takes it on
  /// creation, and a later change would reach the mesh but not the material.
  Ref<Texture> selfMask;

  /// The sprite is the left half of the picture, and is mirrored into the right.
  bool FlipLR() const { return flipLR; }
  void SetFlipLR(bool on) { ChangeMeshInput(flipLR, on); }

  /// The sprite is the lower half.
  bool FlipBT() const { return flipBT; }
  void SetFlipBT(bool on) { ChangeMeshInput(flipBT, on); }

  /// Sets the sprite together with its alpha texture; `Image::SetSprite` sets the sprite alone.
  void SetSprite(Sprite* value);

  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  void OnCreate() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  bool flipLR = false;
  bool flipBT = false;
};

}  // namespace quarn
