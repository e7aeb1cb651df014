#pragma once

#include "engine/base/rect.h"
#include "engine/render/texture.h"

namespace quarn {

/// A rectangle of a texture. Any picture answers a request for a sprite with its whole area; a data asset of
/// this class picks a part of one, or gives it a border.
class Sprite final : public Asset {
 public:
  Ref<Texture2D> texture;
  Ref<Texture2D> alphaTexture;  ///< Holds the alpha of `texture`, laid out alike, when that is split off.
  Rect rect;                    ///< In texels from the lower left. Authored without one, the whole texture.
  Vector4 border;               ///< The texels that slicing does not stretch: left, bottom, right, top.
  Vector2 pivot{0.5f, 0.5f};    ///< In fractions of `rect`.
  float pixelsPerUnit = 100;

  Sprite() = default;
  explicit Sprite(Texture2D& whole);

  /// `rect` in texture coordinates.
  Rect OuterUv() const { return ToUv(rect); }

  /// The part of `rect` inside the border, in texture coordinates.
  Rect InnerUv() const;

  bool HasBorder() const { return border != Vector4{}; }

  void OnLoaded() override;

 private:
  Rect ToUv(Rect texels) const;
};

}  // namespace quarn
