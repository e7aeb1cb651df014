#pragma once

#include "engine/reflect/callback.h"

namespace quarn {

/// The moments of a frame at which the folders above this one do their work, in the order in which they come.
enum class FramePhase {
  Loads,     ///< Finished background work is handed over.
  Messages,  ///< From the Android side.
  Pointer,
  // OnFirstFrame, Update and routines.
  Tweens,
  Clips,
  Particles,
  // AfterUpdate.
  Layout,
  Meshes,
  Sound,
  Draw,
  // End-of-frame routines, deferred destruction and the scene load.
  Shutdown,  ///< Not part of a frame: once at the end, after every object has been destroyed.
};

/// Has the frame loop call a function in every frame. Declare one at namespace scope:
///
///     const FrameTask kAdvanceTweens(FramePhase::Tweens, &AdvanceTweens);
struct FrameTask {
  FrameTask(FramePhase phase, void (*work)());
};

/// The one frame order. An error from any step is logged, and the frame goes on with the next.
struct FrameLoop {
  /// Runs one frame that stands for `realDelta` seconds.
  static void Step(float realDelta);

  /// Fills an empty scene with the first scene's objects; set by whoever knows the content.
  static inline Callback<void()> buildScene;

  /// At the end of this frame, destroys every object that is not kept across scenes and builds the scene
  /// anew.
  static void ReloadScene();

  /// Destroys the scene, then all other objects.
  static void Shutdown();
};

}  // namespace quarn
