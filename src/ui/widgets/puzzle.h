#pragma once

#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace quarn {

class TImage;

/// A puzzle piece: its own sprite gives the shape, and the puzzle's picture the colours.
class PuzzleImage : public Image {
 public:
  ~PuzzleImage() override;

  Texture* AlphaTex() const { return alphaTex; }
  void SetAlphaTex(Texture* texture);

  Sprite* PuzzleTex() const;
  void SetPuzzleTex(Sprite* picture);

  Texture* PuzzleAlphaTex() const { return puzzleAlphaTex; }
  void SetPuzzleAlphaTex(Texture* texture);

  /// The assigned one, else its own, made on first use.
  Material* GetMaterial() const override;

 private:
  friend struct Description<PuzzleImage>;

  void OnCreate() override;
  void OnPopulateMesh(VertexStream& stream) override;

  Ref<Texture> alphaTex;
  Ref<Sprite> puzzleTex;
  Ref<Texture> puzzleAlphaTex;
  mutable Ref<Material> ownMaterial;
};

/// Lays one picture over the pieces below it, which are anchored and pivoted at their lower left.
class PuzzleComponent : public Component {
 public:
  Ref<TImage> o_image;     ///< The whole picture, where it is to lie.
  Vector2 cell{192, 137};  ///< Kept for the template.

  /// Gives each piece, active or not, the part of the picture that lies under it now.
  void Fill() const;

  /// An entry point that does nothing.
  void Align() {}
};

}  // namespace quarn
