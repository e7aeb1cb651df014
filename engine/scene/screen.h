#pragma once

#include "engine/base/vector.h"

namespace quarn {

enum class ScreenOrientation { Portrait, LandscapeLeft };

/// The size of the picture. The game renders, and receives touches, at the render resolution; the host
/// stretches the picture over the display.
struct Screen {
  static constexpr int kMaxSide = 8192;

  /// The way up that the game asks for. A desktop window does not turn.
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;

  /// The render resolution, in pixels.
  static int Width();
  static int Height();
  static Vector2 Size();

  /// A side outside 1 to `kMaxSide` is an error.
  static void SetResolution(int width, int height);

  /// The device's own pixels.
  static Vector2 DisplaySize();

  /// Follows from the display's shape. Setting the other one turns the display and the picture on their
  /// sides.
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  /// For the host. The render resolution starts out the same.
  static void SetDisplaySize(int width, int height);
};

}  // namespace quarn
