#pragma once

#include <vector>

#include "engine/render/texture.h"

namespace quarn {

/// What holds for all 3D drawing.
struct RenderSettings {
  /// Distance fog, which thickens evenly from its start to its end.
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;

  /// The scene's baked light, by the renderers' `lightmapIndex`.
  static inline std::vector<Ref<Texture>> lightmaps;

  /// Null for an index that has none.
  static Texture* Lightmap(int index);
};

}  // namespace quarn
