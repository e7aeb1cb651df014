#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "src/ui/animation/t_tween_animation.h"

// The animations that drive a material. Without one they change nothing.

namespace quarn {

class Material;
class Renderer;

/// The base of the tweens that work on a renderer's own copy of its material.
class RendererAnimation : public TTweenAnimation {
 public:
  /// The object's own renderer, unless one was set.
  Renderer* Render();
  void SetRender(Renderer* renderer);

 protected:
  Material* OwnMaterial();

 private:
  Ref<Renderer> render;
};

/// Blends the main colour, never beyond `from` and `to`.
class MatColorAnimation : public RendererAnimation {
 public:
  Color from = kWhite;
  Color to = kWhite;

 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Shifts a texture from no offset to (`uSpeed`, `vSpeed`) in a run.
class MatUVAnimation : public RendererAnimation {
 public:
  float from = 0;  ///< This and `to` are only kept.
  float to = 1;
  float uSpeed = 1;
  float vSpeed = 0;
  std::string propertyName = "_MainTex";

 protected:
  void TweenPlayIntervarl(float value) override;
};

enum class ShaderAnimationType { Float, Vector, Color };

/// Drives one property of a material. A float follows a curve that overshoots; vectors and colours do not.
class ShaderAnimation : public TTweenAnimation {
 public:
  Ref<Material> mat;
  ShaderAnimationType animationType = ShaderAnimationType::Float;
  std::string shaderName;  ///< The name of the property.
  float fromF = 0;
  float toF = 1;
  Vector3 fromV;
  Vector3 toV{1, 1, 1};
  Color fromC = kWhite;
  Color toC = kBlack;

 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Scrolls a texture of its renderer without end, by game time and not by the animation clock.
class UVAnimation : public Component {
 public:
  float uSpeed = 0;  ///< Repeats of the texture in a second.
  float vSpeed = 0;
  std::string property = "_MainTex";

  void OnCreate() override;
  void Update() override;

 private:
  double startTime = 0;
  Ref<Material> material;
};

}  // namespace quarn
