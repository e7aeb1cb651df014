#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace quarn {

/// Switches the scene's distance fog between presets.
class MapFogRender : public Component {
 public:
  struct FogEntity {
    Color color = kWhite;
    float start = 0;
    float end = 0;
  };

  std::vector<FogEntity> entitys;

  /// Switches the fog on, as a preset has it. An index outside the presets is ignored.
  void ResetFog(int index) const;
};

}  // namespace quarn
