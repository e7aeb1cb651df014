#pragma once

#include "engine/scene/scene_object.h"

namespace quarn {

/// The component of the first scene that turns a launch, or a restart, into running scripts: it reports the
/// start of the funnel, loads the manifest, throws away downloaded content that does not belong to the
/// package, fits the picture to the screen, shows the splash and runs the launcher.
class Begin : public Component {
 private:
  void OnFirstFrame() override;

  /// True when the client restarts to be rid of the content.
  static bool WipeStaleContent();

  /// Ends in `Init`, with or without a splash.
  void LoadSplash();
  void ShowSplash(SceneObject& splashTemplate);
  void Init();
  Routine ArmRepairButton();

  Ref<SceneObject> firstSplash;
};

}  // namespace quarn
