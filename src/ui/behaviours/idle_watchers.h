#pragma once

#include "engine/scene/component.h"

// These watch the whole screen, whatever the UI does with a press. Times are seconds of game time.

namespace quarn {

/// Calls back each time that `blockCD` has passed without a press.
class InputBlockCD : public Component {
 public:
  float blockCD = 0;
  Callback<void()> blockDown;

  void StartCD();
  void StopCD() { working = false; }

  void Update() override;

 private:
  float blockTime = 0;
  bool working = false;
};

/// Reports presses, and the first long gap between them.
class MouseEvent : public Component {
 public:
  Callback<void()> onMouseDown;  ///< In every frame of a press.

  /// Called once, and cleared, when `unclickTime` has passed since the last press while `isUnclickWait` is
  /// set.
  Callback<void()> unclickCallback;
  int unclickTime = 10;
  bool isUnclickWait = false;

  void OnEnable() override;
  void Update() override;

 private:
  double startWaitTime = 0;
};

}  // namespace quarn
