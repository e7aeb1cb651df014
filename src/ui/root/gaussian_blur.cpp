/*
 * Copies the camera's picture into a smaller temporary texture, blurs it there by passing it back
 * and forth between two such textures, and then mixes the result with the sharp source into the
 * destination. One material, made on first use and kept by the component, serves every pass, so
 * its properties have to be set before the blit that reads them.
 */
#include "src/ui/root/gaussian_blur.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/drawing.h"

namespace quarn {
namespace {

constexpr int kBlurPass = 0;
constexpr int kCombinePass = 1;

const PropertyId kOffsets("_offsets");
const PropertyId kOriginal("_OrgTex");
const PropertyId kFade("fade");

}  // namespace

QUARN_DESCRIBE(GaussianBlur, Component) {
  type.Field("BlurRadius", &GaussianBlur::BlurRadius, Authored | Scripts);
  type.Field("downSample", &GaussianBlur::downSample, Authored | Scripts);
  type.Field("iteration", &GaussianBlur::iteration, Authored | Scripts);
  type.Field("fade", &GaussianBlur::fade, Authored | Scripts);
  type.Property("mat", &GaussianBlur::Mat);
}

// `Mat` created the material for this component alone, so it goes when the component does.
GaussianBlur::~GaussianBlur() { Destroy(mat); }

Material& GaussianBlur::Mat() {
  if (!mat) mat = &Create<Material>(Shader::Find("Custom/GaussianBlur"));
  return *mat;
}

void GaussianBlur::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Material& material = Mat();
  // The remainder keeps the shift count within 0 to 31, since shifting by the full width of an int
  // is undefined. A `downSample` of 3 turns 1920 x 1080 into 240 x 135.
  const unsigned halvings = static_cast<unsigned>(downSample) % 32;
  const TemporaryTexture blurred(source.Width() >> halvings, source.Height() >> halvings);
  const TemporaryTexture halfway(blurred->Width(), blurred->Height());

  Drawing::Blit(source, *blurred);
  // Each round offsets along y into `halfway`, then along x back into `blurred`. The result is
  // therefore in `blurred` after any number of rounds, even none.
  for (int i = 0; i < std::min(iteration, kMaxIterations); ++i) {
    material.SetVector(kOffsets, {0, BlurRadius, 0, 0});
    Drawing::Blit(*blurred, *halfway, material, kBlurPass);
    material.SetVector(kOffsets, {BlurRadius, 0, 0, 0});
    Drawing::Blit(*halfway, *blurred, material, kBlurPass);
  }
  material.SetTexture(kOriginal, &source);
  material.SetFloat(kFade, fade);
  Drawing::Blit(*blurred, destination, material, kCombinePass);
}

}  // namespace quarn
