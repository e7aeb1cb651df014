/*
 * Clears, copies, draws and reads render textures through the one shared device. Every operation
 * first goes through `DeviceFor`, which makes the texture the target and sets a view one unit wide
 * and high, so that `UnitSquare` covers it exactly.
 */
#include "engine/render/drawing.h"

#include "engine/render/gl/device.h"

namespace quarn {
namespace {

gl::Device& DeviceFor(const RenderTexture& target) {
  gl::Device& device = gl::Device::Get();
  device.SetTarget(target);
  device.SetFlatView({1, 1});
  return device;
}

const Geometry& UnitSquare() {
  static Geometry square;
  if (square.Vertices().empty()) square.AddQuad({0, 0, 1, 1}, {0, 0, 1, 1});
  return square;
}

}  // namespace

void Drawing::Clear(RenderTexture& target, Color color) {
  gl::Device& device = DeviceFor(target);
  device.ClearColor(color);
  device.ClearDepth();
}

void Drawing::Blit(const Texture& source, RenderTexture& target) {
  static Ref<Material> copy;
  if (!copy) copy = &Create<Material>(&Shader::Named("Hidden/Copy"));
  // A copy onto itself would change nothing, and a target cannot be sampled while it is drawn
  // into.
  if (&source != &target) Blit(source, target, *copy);
}

void Drawing::Blit(const Texture& source, RenderTexture& target, const Material& material, int pass) {
  gl::Device& device = DeviceFor(target);
  // Depth left by earlier drawing could otherwise hide parts of the square.
  device.ClearDepth();
  device.Draw({.geometry = &UnitSquare(), .material = &material, .mainTexture = &source}, pass);
}

void Drawing::DrawFlat(RenderTexture& target, const Geometry& geometry, const Material& material) {
  DeviceFor(target).Draw({.geometry = &geometry, .material = &material});
}

Bitmap Drawing::ReadPixels(RenderTexture& source) { return DeviceFor(source).ReadPixels(); }

}  // namespace quarn
