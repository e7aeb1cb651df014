#pragma once

#include "engine/render/camera.h"

namespace quarn {

class Material;

/// Blurs all that the camera on its object has drawn, while it is enabled.
class GaussianBlur : public Component, public ICameraEffect {
 public:
  static constexpr int kMaxIterations = 64;

  float BlurRadius = 1;  ///< The distance between samples, in pixels of the reduced picture.
  int downSample = 3;    ///< How often the picture is halved first.
  int iteration = 3;     ///< Rounds of blurring; more than `kMaxIterations` count as that many.
  float fade = 1;        ///< 0 shows the sharp picture, 1 the blurred one.

  /// Made on first use.
  Material& Mat();

  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

  ~GaussianBlur() override;

 private:
  Ref<Material> mat;
};

}  // namespace quarn
