#pragma once

#include <vector>

#include "engine/render/draw_queue.h"
#include "engine/render/mesh.h"

namespace quarn {

/// Draws triangles at its object, once with each of its materials, for the cameras that show the object's
/// layer.
class Renderer : public Drawable {
 public:
  int sortingOrder = 0;  ///< Higher draws later, among renderers and canvases alike.
  std::vector<Ref<Material>> sharedMaterials;
  PropertyBlock propertyBlock;  ///< Values for this renderer alone, in place of the materials' own.
  int lightmapIndex = -1;       ///< Into `RenderSettings::lightmaps`; negative for none.
  Vector4 lightmapScaleOffset{1, 1, 0, 0};

  ~Renderer() override;

  /// The first material, as other renderers may use it too. Setting it ends the renderer's own copy.
  Material* SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Get(); }
  void SetSharedMaterial(Material* material);

  /// The renderer's own copy of the first material, which is made on first use, is drawn in its place and
  /// ends with the renderer. Null without a material.
  Material* OwnMaterial();

  void Submit(DrawQueue& queue) final;

 protected:
  /// The triangles for this camera, or null. `localToWorld` comes as the object's, and may be replaced.
  virtual const Geometry* GeometryFor(const Camera& camera, Matrix4& localToWorld) = 0;

 private:
  const PropertyBlock& PropertiesWithLightmap();

  Ref<Material> ownMaterial;
  PropertyBlock lightmapped;
};

/// Holds the mesh that the mesh renderer beside it draws.
class MeshFilter final : public Component {
 public:
  Ref<Mesh> mesh;
};

class MeshRenderer final : public Renderer {
  const Geometry* GeometryFor(const Camera& camera, Matrix4& localToWorld) override;
};

/// Draws a mesh whose vertices each follow one of `bones`, so that a jointed model is one renderer. A vertex
/// whose bone is missing follows the renderer's own object.
class SkinnedMeshRenderer final : public Renderer {
 public:
  Ref<Mesh> mesh;
  std::vector<Ref<Transform>> bones;

 private:
  const Geometry* GeometryFor(const Camera& camera, Matrix4& localToWorld) override;

  Geometry posed;
};

}  // namespace quarn
