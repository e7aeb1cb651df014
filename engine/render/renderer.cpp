/*
 * Turns a renderer into draw calls, one for each material present, for the camera that the queue
 * is collecting for. Submit takes the object's matrix and properties, asks the subclass for
 * triangles and then adds the calls. A call points to its properties and geometry, so lightmapped
 * and posed vertices are kept in members that outlast Submit. The renderer's own material is made
 * when first asked for and stands in for the first shared one.
 */
#include "engine/render/renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(Renderer, Component) {
  type.Field("sortingOrder", &Renderer::sortingOrder, Authored | Scripts);
  type.Field("sharedMaterials", &Renderer::sharedMaterials, Authored | Scripts);
  type.Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial,
                Authored | Scripts);
  // Reading this makes the renderer's own copy; reading "sharedMaterial" does not.
  type.Property("material", &Renderer::OwnMaterial, &Renderer::SetSharedMaterial, Scripts);
  type.Field("lightmapIndex", &Renderer::lightmapIndex, Authored | Scripts);
  type.Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset, Authored | Scripts);
}

QUARN_DESCRIBE(MeshFilter, Component) { type.Field("mesh", &MeshFilter::mesh, Authored | Scripts); }

QUARN_DESCRIBE(MeshRenderer, Renderer) {}

QUARN_DESCRIBE(SkinnedMeshRenderer, Renderer) {
  type.Field("mesh", &SkinnedMeshRenderer::mesh, Authored | Scripts);
  type.Field("bones", &SkinnedMeshRenderer::bones, Authored | Scripts);
}

// Not in OnDestroy, which a renderer that was never active does not get.
Renderer::~Renderer() { DestroyImmediate(ownMaterial); }

void Renderer::SetSharedMaterial(Material* material) {
  // Assigning the own copy back to the renderer must not destroy it.
  if (material && material == ownMaterial) return;
  DestroyImmediate(ownMaterial);
  if (!sharedMaterials.empty()) {
    // Null is stored as well, so the later materials keep their places; an empty list stays empty
    // for null.
    sharedMaterials[0] = material;
  } else if (material) {
    sharedMaterials.emplace_back(material);
  }
}

Material* Renderer::OwnMaterial() {
  if (!ownMaterial && SharedMaterial()) ownMaterial = &SharedMaterial()->Copy();
  return ownMaterial;
}

void Renderer::Submit(DrawQueue& queue) {
  const Camera* camera = queue.GetCamera();
  // The overlay is collected without a camera, and renderers stay out of it.
  if (!camera || !camera->Shows(Owner().Layer())) return;
  DrawCall call{.localToWorld = GetTransform().LocalToWorld(), .properties = &PropertiesWithLightmap()};
  // Needs the matrix already in the call, because the subclass may rewrite it there.
  call.geometry = GeometryFor(*camera, call.localToWorld);
  if (!call.geometry) return;
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    call.material = i == 0 && ownMaterial ? ownMaterial : sharedMaterials[i];
    if (!call.material) continue;
    // Each material gets its own group, since their render queues can differ.
    queue.BeginGroup(sortingOrder, GetTransform().Position(), call.material->RenderQueue());
    queue.Add(call);
  }
}

const PropertyBlock& Renderer::PropertiesWithLightmap() {
  Texture* lightmap = RenderSettings::Lightmap(lightmapIndex);
  if (!lightmap) return propertyBlock;
  // Copied afresh at each submit, so changes to the block come through and the block itself never
  // gains the lightmap.
  lightmapped = propertyBlock;
  lightmapped.SetTexture(property::kLightmap, lightmap);
  lightmapped.SetVector(property::kLightmapScaleOffset, lightmapScaleOffset);
  return lightmapped;
}

const Geometry* MeshRenderer::GeometryFor(const Camera&, Matrix4&) {
  const auto* filter = Owner().GetComponent<MeshFilter>();
  return filter && filter->mesh ? &filter->mesh->geometry : nullptr;
}

const Geometry* SkinnedMeshRenderer::GeometryFor(const Camera&, Matrix4& localToWorld) {
  if (!mesh) return nullptr;
  if (bones.empty()) return &mesh->geometry;
  const std::vector<int>& boneIndices = mesh->boneIndices;
  posed.EditIndices() = mesh->geometry.Indices();
  // A fresh copy each time: posing starts from the mesh's own vertices, which other renderers may
  // share.
  std::vector<Vertex>& vertices = posed.EditVertices() = mesh->geometry.Vertices();
  for (size_t i = 0; i < vertices.size(); ++i) {
    // A vertex without an index gets a number that is out of range. A negative index becomes a
    // huge one when converted, so both fail the test below and follow the object.
    const size_t bone = i < boneIndices.size() ? boneIndices[i] : bones.size();
    const Matrix4& pose = bone < bones.size() && bones[bone] ? bones[bone]->LocalToWorld() : localToWorld;
    vertices[i].position = pose.MultiplyPoint(vertices[i].position);
    vertices[i].normal = pose.MultiplyVector(vertices[i].normal);
  }
  // The vertices are in world space by now. This has to wait until the loop is done, which still
  // reads the object's matrix.
  localToWorld = {};
  return &posed;
}

}  // namespace quarn
