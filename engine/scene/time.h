#pragma once

namespace quarn {

/// The engine's clock, in seconds. It moves once a frame; only the frame loop writes the readings.
struct Time {
  static inline double time = 0;  ///< Game time since the start: real time, scaled.
  static inline float deltaTime = 0;
  static inline double unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline int frameCount = 0;  ///< 1 during the first frame.

  /// Whether every frame has the same delta. Such a run must repeat exactly, so whatever works in the
  /// background lets the frame wait for it.
  static inline bool isFixedStep = false;

  static float Scale();

  /// Counts from the next frame. A scale that is negative or not finite is an error.
  static void SetScale(float scale);

  /// For the frame loop.
  static void Advance(float realDelta);
};

}  // namespace quarn
