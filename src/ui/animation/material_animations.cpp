/*
 * Writes animated values into materials. The renderer tweens reach theirs through `OwnMaterial`,
 * `ShaderAnimation` writes to the material it was given, and `UVAnimation` is no tween at all: it
 * works out its offset from game time in its own `Update`. Each checks for its material before
 * writing, so a missing one makes the step do nothing.
 */
#include "src/ui/animation/material_animations.h"

#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {

QUARN_DESCRIBE(RendererAnimation, TTweenAnimation) {
  type.Property("render", &RendererAnimation::Render, &RendererAnimation::SetRender, Authored | Scripts);
}

Renderer* RendererAnimation::Render() {
  // Found once and then kept; while there is none, each call looks again.
  if (!render) render = Owner().GetComponent<Renderer>();
  return render;
}

void RendererAnimation::SetRender(Renderer* renderer) { render = renderer; }

// `Render` has to run first, because it fills the `render` that is read after it.
Material* RendererAnimation::OwnMaterial() { return Render() ? render->OwnMaterial() : nullptr; }

QUARN_DESCRIBE(MatColorAnimation, RendererAnimation) {
  type.Field("from", &MatColorAnimation::from, Authored | Scripts);
  type.Field("to", &MatColorAnimation::to, Authored | Scripts);
}

void MatColorAnimation::TweenPlayIntervarl(float value) {
  if (Material* material = OwnMaterial()) material->SetMainColor(Blend(from, to, Clamp01(value)));
}

QUARN_DESCRIBE(MatUVAnimation, RendererAnimation) {
  type.Field("from", &MatUVAnimation::from, Authored | Scripts);
  type.Field("to", &MatUVAnimation::to, Authored | Scripts);
  type.Field("uSpeed", &MatUVAnimation::uSpeed, Authored | Scripts);
  type.Field("vSpeed", &MatUVAnimation::vSpeed, Authored | Scripts);
  type.Field("propertyName", &MatUVAnimation::propertyName, Authored | Scripts);
}

void MatUVAnimation::TweenPlayIntervarl(float value) {
  // The offset is proportional to the eased value: a `uSpeed` of 2 at 0.5 gives 1. Nothing is
  // clamped, so an overshooting curve shifts the texture beyond the full offset for a while.
  if (Material* material = OwnMaterial())
    material->SetTextureOffset(propertyName, Vector2{uSpeed, vSpeed} * value);
}

QUARN_DESCRIBE(ShaderAnimationType) {
  type.Enumerator("Float", ShaderAnimationType::Float);
  type.Enumerator("Vector", ShaderAnimationType::Vector);
  type.Enumerator("Color", ShaderAnimationType::Color);
}

QUARN_DESCRIBE(ShaderAnimation, TTweenAnimation) {
  type.Field("mat", &ShaderAnimation::mat, Authored | Scripts);
  type.Field("animationType", &ShaderAnimation::animationType, Authored | Scripts);
  type.Field("shaderName", &ShaderAnimation::shaderName, Authored | Scripts);
  type.Field("fromF", &ShaderAnimation::fromF, Authored | Scripts);
  type.Field("toF", &ShaderAnimation::toF, Authored | Scripts);
  type.Field("fromV", &ShaderAnimation::fromV, Authored | Scripts);
  type.Field("toV", &ShaderAnimation::toV, Authored | Scripts);
  type.Field("fromC", &ShaderAnimation::fromC, Authored | Scripts);
  type.Field("toC", &ShaderAnimation::toC, Authored | Scripts);
}

void ShaderAnimation::TweenPlayIntervarl(float value) {
  // No copy is made here, so whatever else draws with this material changes along with it.
  if (!mat) return;
  switch (animationType) {
    case ShaderAnimationType::Float:
      // Left unclamped on purpose of the float case: from 0 to 1, a value of 1.05 writes 1.05.
      return mat->SetFloat(shaderName, Blend(fromF, toF, value));
    case ShaderAnimationType::Vector: {
      const Vector3 v = Blend(fromV, toV, Clamp01(value));
      // The blend covers three components; the fourth is written as 0 at every step.
      return mat->SetVector(shaderName, {v.x, v.y, v.z, 0});
    }
    case ShaderAnimationType::Color:
      return mat->SetColor(shaderName, Blend(fromC, toC, Clamp01(value)));
  }
}

QUARN_DESCRIBE(UVAnimation, Component) {
  type.Field("uSpeed", &UVAnimation::uSpeed, Authored | Scripts);
  type.Field("vSpeed", &UVAnimation::vSpeed, Authored | Scripts);
  type.Field("property", &UVAnimation::property, Authored | Scripts);
}

void UVAnimation::OnCreate() {
  // Measuring from creation makes the scroll begin at no offset.
  startTime = Time::time;
  if (auto* renderer = Owner().GetComponent<Renderer>()) material = renderer->OwnMaterial();
}

void UVAnimation::Update() {
  // Subtracted as doubles and narrowed afterwards. Near 100000 seconds a float moves in steps of
  // about 0.008, which would make the scroll jerk.
  const auto elapsed = static_cast<float>(Time::time - startTime);
  // Taken from the whole elapsed time, not added up step by step, so rounding does not build up: a
  // speed of 0.5 gives 1.5 after 3 seconds.
  if (material) material->SetTextureOffset(property, Vector2{uSpeed, vSpeed} * elapsed);
}

}  // namespace quarn
