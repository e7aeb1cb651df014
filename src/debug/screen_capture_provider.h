#pragma once

#include <vector>

#include "engine/render/camera.h"

namespace quarn {

/// Sits on a camera, passes its picture through, and copies it into the registered textures.
class ScreenCaptureProvider final : public Component, public ICameraEffect {
 public:
  /// `rt` receives every frame from now until it is destroyed. `cb` is called once, after the next.
  static void GetScreenTexture(RenderTexture* rt, const Callback<void()>& cb);

  void AfterUpdate() override;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

 private:
  static inline std::vector<Callback<void()>> allCB;
  static inline std::vector<Ref<RenderTexture>> rts;
};

}  // namespace quarn
