#pragma once

#include "engine/ui/graphic.h"

namespace quarn {

class Sprite;

/// Draws a sprite, or without one a plain rectangle. At the usual 100 pixels per unit, a pixel of the
/// sprite is one canvas unit.
class Image : public Graphic {
 public:
  enum class ImageType {
    Simple,
    Sliced,  ///< The sprite's borders keep their size and the middle stretches.
    Filled,  ///< Only `fillAmount` of it shows.
  };

  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Sprite* GetSprite() const;
  void SetSprite(Sprite* value);

  /// The sprite that shows: the one set here, as controls do for their states, else the image's own.
  Sprite* OverrideSprite() const;
  void SetOverrideSprite(Sprite* value);

  ImageType GetImageType() const { return imageType; }
  void SetImageType(ImageType value) { ChangeMeshInput(imageType, value); }

  /// Keeps a simple or filled image at the sprite's proportions, inside the rectangle.
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool on) { ChangeMeshInput(preserveAspect, on); }

  /// Whether a sliced image draws its middle.
  bool FillCenter() const { return fillCenter; }
  void SetFillCenter(bool on) { ChangeMeshInput(fillCenter, on); }

  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { ChangeMeshInput(fillMethod, value); }

  /// Held to 0..1.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value) { ChangeMeshInput(fillAmount, Clamp01(value)); }

  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1
  /// right, 2 top, 3 left.
  int FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value) { ChangeMeshInput(fillOrigin, value); }

  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool on) { ChangeMeshInput(fillClockwise, on); }

  Texture* MainTexture() const override;
  float PreferredWidth() override { return PreferredSize().x; }
  float PreferredHeight() override { return PreferredSize().y; }
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  void ChangeSprite(Ref<Sprite>& slot, Sprite* value);
  Vector2 PreferredSize() const;
  Rect DrawnArea() const;
  void FillSliced(VertexStream& stream, const Sprite& shown) const;
  void FillStraight(VertexStream& stream, Rect area, Rect uv) const;
  void FillRadial(VertexStream& stream, const Rect& area, const Rect& uv) const;

  Ref<Sprite> sprite;
  Ref<Sprite> overrideSprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
};

}  // namespace quarn
