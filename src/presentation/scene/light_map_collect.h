#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace quarn {

/// The baked light of one renderer.
struct LightMapCollectData {
  Ref<Renderer> render;
  Vector4 st;  ///< The lightmap's scale and offset.
  Ref<Texture> tex;
};

/// Gives baked light back to renderers that have lost their lightmap, as those of a template's copy have, and
/// tints them for a dark mode. Renderers that have a lightmap of their own are left alone.
class LightMapCollect : public Component {
 public:
  std::vector<LightMapCollectData> data;
  Color NormalColor = kWhite;
  Color DarkColor = kWhite;

  /// Replaces `data` by the lightmapped renderers on and below the object, active or not.
  void Collect();

  void SetDarkMode(bool dark) const;

  void OnFirstFrame() override;
};

}  // namespace quarn
