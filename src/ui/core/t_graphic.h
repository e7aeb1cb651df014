#pragma once

#include "src/ui/core/variant_graphic.h"

namespace quarn {

/// Carries a texture and a material variant, for a mesh that something else fills.
class TGraphic : public VariantGraphic<Graphic> {
 public:
  Texture* GetTexture() const { return texture; }
  void SetTexture(Texture* value);

  void ChangeGray(int gray) { ctrl.ChangeGray(gray); }

  /// An assigned material is ignored.
  Material* GetMaterial() const override { return SharedMaterial(); }
  Texture* MainTexture() const override { return texture ? texture.Get() : Graphic::MainTexture(); }

 protected:
  void OnPopulateMesh(VertexStream& /*stream*/) override {}

 private:
  Ref<Texture> texture;
};

}  // namespace quarn
