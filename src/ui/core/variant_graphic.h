#pragma once

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "src/ui/core/pelk_controller.h"
#include "src/ui/core/t_effect_utils.h"

namespace quarn {

/// Makes one of the engine's graphics draw with a shared material variant.
template <class EngineGraphic>
class VariantGraphic : public EngineGraphic {
 public:
  PelkController ctrl{*this, [this] { this->SetMaterialDirty(); }};

  /// Holds the alpha of a main texture that has none.
  Texture* AlphaTex() const { return alphaTex; }

  void SetAlphaTex(Texture* value) {
    // A template uses no variant; its copies take theirs when they are created.
    if (!this->Owner().IsDormant()) ctrl.ChangeAlphaTex(value, alphaTex);
    alphaTex = value;
  }

  /// The assigned material, else the variant's, else the toolkit's default.
  Material* GetMaterial() const override {
    Material* assigned = this->AssignedMaterial();
    return assigned ? assigned : SharedMaterial();
  }

  void OnCreate() override { ctrl.OnCreate(alphaTex); }

  void OnEnable() override {
    EngineGraphic::OnEnable();
    ctrl.OnEnable();
  }

  void OnParentChanged() override {
    EngineGraphic::OnParentChanged();
    ctrl.OnTransformParentChanged();
  }

  void OnDestroy() override { ctrl.RemoveMaterail(); }

 protected:
  Material* SharedMaterial() const {
    Material* variant = ctrl.VariantMaterial();
    return variant ? variant : &TEffectUtils::DefaultGraphicMaterial();
  }

  Ref<Texture> alphaTex;
};

}  // namespace quarn
