/*
 * Draws one picture across many pieces by giving each piece's material the picture and the place
 * of the piece within it. `PuzzleImage` keeps the textures and passes them to its material as they
 * are set. `PuzzleComponent::Fill` measures where the picture lies relative to the puzzle and
 * writes the matching offset and scale to each piece.
 */
#include "src/ui/widgets/puzzle.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "src/ui/core/t_effect_utils.h"
#include "src/ui/core/t_image.h"

namespace quarn {

QUARN_DESCRIBE(PuzzleImage, Image) {
  type.Internal();
  type.Field("puzzleTex", &PuzzleImage::puzzleTex, Authored);
}

QUARN_DESCRIBE(PuzzleComponent, Component) {
  type.Requires<RectTransform>();
  type.Field("o_image", &PuzzleComponent::o_image, Authored | Scripts);
  type.Field("cell", &PuzzleComponent::cell, Authored);
  type.Method("Fill", &PuzzleComponent::Fill);
  type.Method("Align", &PuzzleComponent::Align);
}

void PuzzleImage::SetAlphaTex(Texture* texture) {
  alphaTex = texture;
  GetMaterial()->SetTexture("_AlphaTex", texture);
}

Sprite* PuzzleImage::PuzzleTex() const { return puzzleTex; }

void PuzzleImage::SetPuzzleTex(Sprite* picture) {
  puzzleTex = picture;
  GetMaterial()->SetTexture("_PuzzleTex", picture ? picture->texture.Get() : nullptr);
  // The picture may be one sprite among many in an atlas.
  const Rect part = picture ? picture->OuterUv() : Rect{0, 0, 1, 1};
  // Size first, then origin: a sprite that fills the right half of its atlas gives 0.5, 1, 0.5, 0.
  // Without a picture the whole range is used.
  GetMaterial()->SetVector("_PuzzleTex_ST", {part.width, part.height, part.x, part.y});
}

void PuzzleImage::SetPuzzleAlphaTex(Texture* texture) {
  puzzleAlphaTex = texture;
  GetMaterial()->SetTexture("_PuzzleAlphaTex", texture);
}

Material* PuzzleImage::GetMaterial() const {
  // With an assigned material, the setters above write into that one, and no own material is made.
  if (AssignedMaterial()) return AssignedMaterial();
  if (!ownMaterial) ownMaterial = &Create<Material>(Shader::Find("Unlit/Puzzle"));
  return ownMaterial;
}

void PuzzleImage::OnCreate() {
  Image::OnCreate();
  // Fields filled from the template have not gone through the setters, so their textures reach the
  // material here.
  if (GetSprite()) SetAlphaTex(GetSprite()->alphaTexture);
  if (!puzzleTex) return;
  SetPuzzleTex(puzzleTex);
  SetPuzzleAlphaTex(puzzleTex->alphaTexture);
}

void PuzzleImage::OnPopulateMesh(VertexStream& stream) {
  // The base class has to fill the stream first, as the mask works on the finished mesh.
  Image::OnPopulateMesh(stream);
  TEffectUtils::ApplyPicMask(Owner(), stream);
}

/// Here and not in `OnDestroy`, because a piece that has never been active may have a material too.
PuzzleImage::~PuzzleImage() { Destroy(ownMaterial); }

void PuzzleComponent::Fill() const {
  const RectTransform& picture = o_image->GetRectTransform();
  // The picture's own scale counts, but the scale of its parents does not.
  const Vector2 size = Scale(picture.GetRect().Size(), ToVector2(picture.LocalScale()));
  const Vector2 centre = ToVector2(GetTransform().InverseTransformPoint(picture.Position()));
  // From the picture's lower left corner to the puzzle's.
  const Vector2 corner = (size - GetRectTransform().GetRect().Size()) / 2 - centre;

  for (PuzzleImage* piece : Owner().GetComponentsInChildren<PuzzleImage>(true)) {
    const Vector2 start = piece->GetRectTransform().AnchoredPosition() + corner;
    const Vector2 extent = piece->GetRectTransform().GetRect().Size();
    piece->SetPuzzleTex(o_image->GetSprite());
    // Continuing that example, a 200 by 100 piece at (150, 50) starts at (250, 150) in the
    // picture, which gives 0.3125, 0.25, 4, 6: the start as a fraction of the picture, then how
    // many such pieces span it. Picture and piece sizes are divisors and must not be zero.
    piece->GetMaterial()->SetVector(
        "_UVOffset", {start.x / size.x, start.y / size.y, size.x / extent.x, size.y / extent.y});
  }
}

}  // namespace quarn
