#pragma once

#include "src/ui/core/pelk_controller.h"

namespace quarn {

class Renderer;

/// Lets the clip mask above clip the renderer on this object, which then draws its main texture with the
/// toolkit's shader.
class TRendererMaskItem : public Component {
 public:
  PelkController ctrl{*this, [this] { SetMaterialDirty(); }};

  /// Gives the renderer the variant's material. Without a variant it keeps what it has.
  void SetMaterialDirty();

  void OnCreate() override;
  void OnEnable() override { ctrl.OnEnable(); }
  void OnParentChanged() override { ctrl.OnTransformParentChanged(); }
  void OnDestroy() override { ctrl.RemoveMaterail(); }

 private:
  Ref<Renderer> render;
};

/// When it is created, gives every renderer on and below its object a `TRendererMaskItem`.
class TRendererMaskGroup : public Component {
 public:
  void OnCreate() override;
};

}  // namespace quarn
