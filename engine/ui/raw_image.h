#pragma once

#include "engine/ui/graphic.h"

namespace quarn {

/// Draws a texture, or a part of it, over its rectangle.
class RawImage : public Graphic {
 public:
  Texture* GetTexture() const;
  void SetTexture(Texture* value);

  /// The part that shows, in fractions of the texture.
  Rect UvRect() const { return uvRect; }
  void SetUvRect(Rect value) { ChangeMeshInput(uvRect, value); }

  Texture* MainTexture() const override;
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  Ref<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace quarn
