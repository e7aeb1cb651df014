/*
 * Sets up a quad that is stretched over the object's rectangle by scaling the object. The mesh and
 * the material are made on first use and shared by all masks, so only the scale and the sorting
 * order differ between them. Changing either shared object affects every mask.
 */
#include "src/ui/core/t_particle_mask.h"

#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "src/core/quick_acess_utils.h"

namespace quarn {
namespace {

Mesh& SharedQuad() {
  static Ref<Mesh> quad;
  if (quad) return *quad;
  quad = &Create<Mesh>();
  // The sides are 1 long, so that the scale in `CoverRect` is the size itself.
  for (const Vector2 corner : {Vector2{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
    quad->geometry.EditVertices().emplace_back().position = ToVector3(corner);
  }
  quad->geometry.EditIndices() = {0, 3, 1, 1, 3, 2};
  return *quad;
}

Material& SharedMaterial() {
  static Ref<Material> material;
  if (!material) material = &Create<Material>(Shader::Find("UI/ParticleMask"));
  return *material;
}

}  // namespace

QUARN_DESCRIBE(TParticleMask, Component) {
  type.Requires<RectTransform>();
  type.Requires<MeshFilter>();
  type.Requires<MeshRenderer>();
  type.Field("renderQueue", &TParticleMask::renderQueue, Authored | Scripts);
}

void TParticleMask::OnCreate() {
  auto& renderer = QuickAcessUtils::CheckComponent<MeshRenderer>(Owner());
  // With 0 or less the renderer keeps the sorting order it has.
  if (renderQueue > 0) renderer.sortingOrder = renderQueue;
  renderer.SetSharedMaterial(&SharedMaterial());
  QuickAcessUtils::CheckComponent<MeshFilter>(Owner()).mesh = &SharedQuad();
}

void TParticleMask::CoverRect() const {
  RectTransform& rect = GetRectTransform();
  // A rectangle of 200 by 100 gives a scale of (200, 100, 1).
  rect.SetLocalScale(ToVector3(rect.GetRect().Size(), 1));
}

}  // namespace quarn
