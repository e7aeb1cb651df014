#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace quarn {

/// One piece of a cloud layer. Both rectangles are in fractions, from the lower left.
struct MapCloudDataItem {
  std::string name;
  Rect uv0;   ///< Where it is on the cloud sheet.
  Rect vert;  ///< Where it goes in the mask.
};

/// The cloud layer over the world map. Its texture is the cloud sheet, and its transparency comes from a mask
/// that it draws itself: white, with the sheet's pieces on top. The layer is clear where the mask is dark.
class MapCloud : public RawImage {
 public:
  std::vector<MapCloudDataItem> items;
  int r_width = 512;  ///< The mask's size, in pixels.
  int r_height = 512;
  Ref<RenderTexture> _renderTex;  ///< The mask.

  /// One for each item, at first 1. A piece whose value is below 1 is left out of the mask.
  std::vector<float>& Alphas();

  /// An index outside the items is an error.
  void SetAlpha(int index, float alpha, bool autoRender);

  /// Draws the mask, if a value has changed since it was last drawn.
  void RenderMask();

  /// An entry point that does nothing.
  void Collect() {}

  /// The index of the first item of that name; 0 when there is none.
  int FindIdx(std::string_view n) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<float> alphas;
  bool isChanged = true;
  Geometry pieces;
  Ref<RenderTexture> ownMask;
  Ref<Material> ownMaterial;
  Ref<Material> pieceMaterial;
};

/// Marks a piece's rectangle while a cloud layer is laid out, and draws nothing.
class MapCloudForEditor : public Image {
 protected:
  void OnPopulateMesh(VertexStream& stream) override { stream.Clear(); }
};

}  // namespace quarn
