/*
 * Moves a graphic from one shared material variant to another when an input changes.
 * `TEffectUtils` holds the variants and their users, and this class joins and leaves them on the
 * owner's behalf. A reparenting while the owner is inactive just sets a flag, and the next
 * `OnEnable` looks for the mask.
 */
#include "src/ui/core/pelk_controller.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "src/ui/core/t_effect_utils.h"
#include "src/ui/core/t_pixel_mask.h"

namespace quarn {

PelkController::PelkController(Component& owner, Callback<void()> updateMatEvent)
    : obj(owner), updateMatEvent(std::move(updateMatEvent)) {}

// An owner that was grayed but never switched on hears nothing of its destruction.
PelkController::~PelkController() { RemoveMaterail(); }

// Leaving must come before the input is stored: once `mask` names the new mask, `RemoveMaterail`
// could no longer take the old variant off the old one.
template <class Input, class Value>
void PelkController::Change(Input& input, Value value) {
  RemoveMaterail();
  input = value;
  AddMaterial();
}

Material* PelkController::VariantMaterial() const {
  return specialMaterial ? specialMaterial->mat.Get() : nullptr;
}

TPixelMask* PelkController::Mask() const { return mask; }

void PelkController::OnCreate(Texture* ownAlphaTex) {
  ChangeAlphaTex(ownAlphaTex, nullptr);
  isNeedCheckOnEnable = true;
}

void PelkController::OnEnable() {
  if (std::exchange(isNeedCheckOnEnable, false)) UpdateParent();
}

void PelkController::OnTransformParentChanged() {
  if (obj.IsActiveAndEnabled()) {
    UpdateParent();
  } else {
    isNeedCheckOnEnable = true;
  }
}

void PelkController::ChangeAlphaTex(Texture* value, Texture* oldValue) {
  // A null old value counts as a change, so `OnCreate` always runs a full lookup, even for a null
  // texture.
  if (value != oldValue || !oldValue) Change(alphaTex, value);
}

void PelkController::ChangeGray(int value) {
  if (value != gray) Change(gray, value);
}

void PelkController::SetSDF(bool v) {
  if (v != isSDF) Change(isSDF, v);
}

void PelkController::ChangeSelfMask(Texture* value) { selfMaskTex = value; }

void PelkController::ChangeMainTex(Texture* value) { mainTex = value; }

void PelkController::UpdateParent() {
  if (!obj.Owner().Parent()) return;
  const Ref<TPixelMask> found = TEffectUtils::GetComonentInParent<TPixelMask>(obj.Owner());
  // By id, so that leaving a destroyed mask counts as a change and ends its clipping.
  if (found.Id() != mask.Id()) Change(mask, found);
}

void PelkController::RemoveMaterail() {
  TEffectUtils::ClearMaterial(user, specialMaterial.get());
  // The shared pointer still holds the record here, even if `ClearMaterial` has just dropped the
  // variant from the map, so it is reset last.
  if (mask) mask->RemoveMat(specialMaterial.get());
  specialMaterial.reset();
}

void PelkController::AddMaterial() {
  user = &obj.Owner();
  specialMaterial = TEffectUtils::GetGraphicMaterial(user, alphaTex, mask, gray, mainTex, isSDF, selfMaskTex);
  // The owner is also told when it goes from a variant to none, so that it can let go of the old
  // material. From none to none it hears nothing.
  const bool hadVariant = std::exchange(ownerHasVariant, specialMaterial != nullptr);
  if (specialMaterial || hadVariant) updateMatEvent();
  // A mask is itself an input, so there is a variant whenever this runs.
  if (mask) mask->HandleMat(specialMaterial.get());
}

}  // namespace quarn
