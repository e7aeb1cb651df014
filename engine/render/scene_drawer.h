#pragma once

#include "engine/render/texture.h"

namespace quarn {

class Camera;

/// Draws the frame: the cameras in their order, each followed by its effects, and then the overlay, into a
/// texture of the render resolution.
///
/// Drawing changes nothing that the game can see, so a frame is only drawn when its pixels are asked for: by
/// a window, for a screenshot, or by whatever else hands them on.
class SceneDrawer {
 public:
  /// Whether the frame in which the game quits is drawn.
  static inline bool drawsQuittingFrame = false;

  /// Has the frame loop draw when it next comes to that step.
  static void RequestFrame();

  /// Draws the scene as it is now, and saves the screenshots that are waiting.
  static void DrawNow();

  /// Whether the picture shows the latest frame.
  static bool IsUpToDate();

  /// What was last drawn.
  static RenderTexture& Picture();

  /// The same in memory, and opaque, as a display shows it.
  static Bitmap ReadPicture();

 private:
  static void DrawCamera(Camera& camera);
};

}  // namespace quarn
