/*
 * Keeps the clipping inputs of material variants in step with a mask's rectangle. Controllers
 * register variants through `HandleMat`, which prepares each one on its first registration and
 * counts the rest. Enabled masks stand in `runningMasks`, and a frame task has each of them pass
 * its rectangle and fade to its variants. Masks can be nested: the limits of the outer ones come
 * through the controller's `Mask` and are merged in `GetRect`.
 */
#include "src/ui/core/t_pixel_mask.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/rect_utility.h"
#include "src/core/shader_name_id_cache.h"

namespace quarn {
namespace {

// Stands for no outer limit: from -10 million to 10 million on both axes.
constexpr Rect kEverywhere{-1e7f, -1e7f, 2e7f, 2e7f};

const PropertyId kClipTex = ShaderNameIDCache::GetID("_ClipTex");
const PropertyId kClipMatrix = ShaderNameIDCache::GetID("_clipMatrix");
const PropertyId kWorldRect = ShaderNameIDCache::GetID("_WorldRect");
const PropertyId kInnerRect = ShaderNameIDCache::GetID("_InnerRect");
const PropertyId kFade = ShaderNameIDCache::GetID("_Fade");
const PropertyId kFadePower = ShaderNameIDCache::GetID("_FadePower");

// Raw pointers, so a mask must take itself out before it goes; `OnEnable` and `OnDisable` keep the
// list.
std::vector<TPixelMask*> runningMasks;

void UpdateMasks() {
  for (TPixelMask* mask : runningMasks) mask->UpdateRect();
}

// After the layout, so that the clipping never lags a frame behind what it clips.
const FrameTask kUpdateMasks(FramePhase::Meshes, &UpdateMasks);

Vector4 ToVector4(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// 0 to 10 and 5 to 20 give 5 to 10. Ranges that lie apart, such as 0 to 10 and 20 to 30, hand
// `Between` a minimum of 20 and a maximum of 10.
Rect Overlap(const Rect& a, const Rect& b) {
  return Rect::Between({std::max(a.x, b.x), std::max(a.y, b.y)},
                       {std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)});
}

/// The upright rectangle around the corners, so that a mirrored or turned mask is not inside out.
Rect WorldBounds(const RectTransform& transform) {
  const std::array<Vector3, 4> corners = transform.WorldCorners();
  const auto [left, right] = std::ranges::minmax(corners, {}, &Vector3::x);
  const auto [bottom, top] = std::ranges::minmax(corners, {}, &Vector3::y);
  return Rect::Between({left.x, bottom.y}, {right.x, top.y});
}

}  // namespace

QUARN_DESCRIBE(TPixelMask, TRawImage) {
  type.Field("fade", &TPixelMask::fade, Authored | Scripts);
  type.Field("fadePower", &TPixelMask::fadePower, Authored | Scripts);
  type.Field("showMaskGraphic", &TPixelMask::showMaskGraphic, Authored | Scripts);
  type.Field("use3DMask", &TPixelMask::use3DMask, Authored | Scripts);
  type.Method("GetRect", &TPixelMask::GetRect);
  type.Method("UpdateRect", &TPixelMask::UpdateRect);
  type.Method("IsRaycastLocationValid", &TPixelMask::IsRaycastLocationValid);
}

void TPixelMask::HandleMat(const GUIMaterialData* matData) {
  if (!matData) return;
  MaterialData& registered = managedMaterials[matData->id];
  // Only the first registration goes on. One without a material is counted all the same, so that
  // `RemoveMat` stays in balance.
  if (++registered.count > 1 || !matData->mat) return;
  registered.mat = matData->mat;
  Prepare(*registered.mat);
  // Gives the new variant its rectangles now, without waiting for the next frame's update.
  UpdateRect();
}

void TPixelMask::RemoveMat(const GUIMaterialData* matData) {
  const auto registered = matData ? managedMaterials.find(matData->id) : managedMaterials.end();
  // An unknown key is ignored. When the count reaches 0 the entry goes, and a later registration
  // under that key prepares its material afresh.
  if (registered != managedMaterials.end() && --registered->second.count == 0)
    managedMaterials.erase(registered);
}

Rect TPixelMask::GetRect() const {
  Rect rect = WorldBounds(GetRectTransform());
  // Counted, because masks that were moved while switched off may for a time name each other.
  const TPixelMask* outer = ctrl.Mask();
  for (int depth = 0; outer && depth < Transform::kMaxDepth; ++depth, outer = outer->ctrl.Mask()) {
    rect = Overlap(rect, WorldBounds(outer->GetRectTransform()));
  }
  return rect;
}

void TPixelMask::UpdateRect() {
  // The outer mask's result already includes the masks above it.
  const Rect world = ctrl.Mask() ? ctrl.Mask()->GetRect() : kEverywhere;
  const RectTransform& transform = GetRectTransform();
  const Matrix4 worldToLocal = transform.WorldToLocal();
  for (const auto& [key, registered] : managedMaterials) {
    Material* material = registered.mat;
    if (!material) continue;
    // This mask's own rectangle is passed in local space, with the matrix that leads there, so a
    // turned mask keeps its turned edges. The outer limit is an upright rectangle in the world.
    material->SetMatrix(kClipMatrix, worldToLocal);
    material->SetVector(kWorldRect, ToVector4(world));
    material->SetVector(kInnerRect, ToVector4(transform.GetRect()));
    material->SetVector(kFade, fade);
    material->SetVector(kFadePower, fadePower);
  }
}

bool TPixelMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  // A mask that is switched off lets every hit pass.
  return !IsActiveAndEnabled() || RectContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

void TPixelMask::OnEnable() {
  runningMasks.push_back(this);
  TRawImage::OnEnable();
}

void TPixelMask::OnDisable() {
  // From here on the frame task no longer updates the variants of this mask.
  std::erase(runningMasks, this);
  TRawImage::OnDisable();
}

void TPixelMask::Prepare(Material& variant) const {
  // A fade counts only when a width is not 0, and never together with the 3D kind.
  const bool isFaded = !use3DMask && fade != Vector4{};
  variant.SetTexture(kClipTex, GetTexture());
  variant.SetKeyword("_USE_3DMASK", use3DMask);
  variant.SetKeyword("_MASK_FADE", isFaded);
  // The other two kinds replace the plain one. Without them `_MASK` stays as the variant has it.
  if (use3DMask || isFaded) variant.DisableKeyword("_MASK");
}

}  // namespace quarn
