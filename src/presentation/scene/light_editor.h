#pragma once

#include <string>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace quarn {

/// Lets its object stand for a light: each frame, a material gets the direction toward it.
class LightEditor : public Component {
 public:
  Ref<Material> mat;
  std::string key = "_LightDir";

  void Update() override;
};

}  // namespace quarn
