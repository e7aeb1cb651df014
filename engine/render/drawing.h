#pragma once

#include "engine/render/geometry.h"
#include "engine/render/material.h"

namespace quarn {

/// Drawing into render textures, at once. Nothing can be drawn into a texture that it samples.
struct Drawing {
  /// Also the depth.
  static void Clear(RenderTexture& target, Color color);

  /// Stretches `source` over `target`, unchanged.
  static void Blit(const Texture& source, RenderTexture& target);

  /// Covers `target` through a material, which gets `source` as "_MainTex" and `pass` as `PASS`.
  static void Blit(const Texture& source, RenderTexture& target, const Material& material, int pass = 0);

  /// Draws triangles whose x and y run from 0 to 1 across `target`.
  static void DrawFlat(RenderTexture& target, const Geometry& geometry, const Material& material);

  /// Waits for the GPU.
  static Bitmap ReadPixels(RenderTexture& source);
};

}  // namespace quarn
