#pragma once

#include <map>
#include <string>

#include "src/ui/core/t_raw_image.h"

namespace quarn {

/// Clips the toolkit graphics below it to its rectangle, and refuses pointer hits outside that. It draws
/// nothing itself; the alpha of its texture, if it has one, shapes what it lets through.
///
/// The kind of clipping is fixed for a variant when that first registers. The rectangle and the fade are
/// passed on in every frame.
class TPixelMask : public TRawImage, public IRaycastFilter {
 public:
  struct MaterialData {
    Ref<Material> mat;
    int count = 0;  ///< Of registrations.
  };

  Vector4 fade;                 ///< The widths of the soft edges: left, bottom, right, top.
  Vector4 fadePower;            ///< The exponent of each edge's ramp; 0 is linear.
  bool showMaskGraphic = true;  ///< Has no effect.
  bool use3DMask = false;       ///< For models: cuts them off at the rectangle, without fade or texture.

  /// The variants of the graphics below, by key.
  const std::map<std::string, MaterialData>& ManagedMaterials() const { return managedMaterials; }

  /// For controllers, as they join and leave a variant. Null is ignored.
  void HandleMat(const GUIMaterialData* matData);
  void RemoveMat(const GUIMaterialData* matData);

  /// In the world, clipped by the masks above.
  Rect GetRect() const;

  /// Passes the rectangles to the variants, as each frame does after its layout.
  void UpdateRect();

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPopulateMesh(VertexStream& /*stream*/) override {}

 private:
  void Prepare(Material& variant) const;

  std::map<std::string, MaterialData> managedMaterials;
};

}  // namespace quarn
