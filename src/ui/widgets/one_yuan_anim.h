#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace quarn {

/// A number reel that spins downward and slows to a stop. Its first 15 children are the cells, 60 units
/// apart.
class OneYuanAnim : public Component {
 public:
  int moveStep = 10;  ///< Units a frame, at normal speed.

  /// Stops the reel and lines up its cells. The callback runs at every later stop.
  void Init(Callback<void()> onStop);

  void StartAnim() { mode = Mode::Normal; }
  void StartAnimFast() { mode = Mode::Fast; }

  /// Halves the speed; after three seconds of the wall clock the reel stops as the eighth cell comes home.
  void Slow();
  void Stop();

  /// Whole seconds since 1970, UTC.
  static int64_t GetTimestamp();

 private:
  enum class Mode { Still, Normal, Fast, Slow };

  void Update() override;

  RectTransform& Cell(int index) const;
  void HandleMove(int step) const;

  Mode mode = Mode::Still;
  int64_t timeStamp = 0;
  Callback<void()> callback;
};

}  // namespace quarn
