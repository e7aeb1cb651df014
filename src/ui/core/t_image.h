#pragma once

#include <optional>
#include <string>

#include "src/ui/core/tx_image.h"

namespace quarn {

/// An image that fetches its sprite by name, and is disabled until that arrives. The three requests for a
/// size or pivot, when made while it is disabled, are carried out after this load and after every later one.
class TImage : public TXImage {
 public:
  ~TImage() override;

  const std::optional<std::string>& SpriteName() const { return spriteName; }

  /// None hides the image. The present name shows it again, without a load.
  void SetSpriteName(const std::optional<std::string>& value);

  void SetNativeSize() override;

  /// Takes the sprite's pivot.
  void SetPivot();

  /// Fits the sprite into a box, keeping its proportions; without a sprite, takes the size of the box.
  void SetRatioSize(float width, float height);

  /// An entry point that does nothing.
  static void ClearCache() {}

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  void LoadNamedSprite();
  void StartLoad();
  void UnLoad();
  void Show(Sprite* loaded);

  std::optional<std::string> spriteName;
  std::optional<std::string> curUsing;  ///< The name whose reference in the loader this image holds.
  bool isDynamic = false;
  bool checkNativeSize = false;
  bool checkPivot = false;
  std::optional<Vector2> ratioBox;
};

}  // namespace quarn
