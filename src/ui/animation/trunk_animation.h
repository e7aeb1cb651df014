#pragma once

#include <cstdint>
#include <map>

#include "engine/scene/component.h"

namespace quarn {

/// The base of the toolkit's animations. It runs on the animation clock, whose global settings
/// `AnimationTool` holds. Switching it off stops its clock but not the animation, which goes on from there.
class TrunkAnimation : public Component {
 public:
  float gap = 0.017f;  ///< The clock's step in seconds while it does not follow real time.
  bool isReceivePause = true;
  bool isReceiveTimeScale = true;
  bool isAutoPlay = false;   ///< Plays each time it is switched on.
  bool isPlayAwake = false;  ///< Plays once, when it is created.
  int repeatCout = 0;        ///< Runs still to come after this one. They are used up, and `Play` leaves them.

  bool IsPlaying() const { return isPlaying; }
  void SetRepeat(int count) { repeatCout = count; }

  /// Calls `OnInit`, the first time only.
  void Init();

  virtual void Play() {}
  virtual void Stop() {}

  /// Plays, and ends at the end of the frame in which the animation stops or is destroyed. Like the other
  /// routines here, it may run on any component.
  virtual Routine YieldPlay();

  /// As `YieldPlay`, for a run already begun.
  Routine YiedWaitFinish();

  /// Ends after `second` seconds of this animation's clock. No two pending waits may share an `id`.
  Routine WaitTime(float second, int64_t id);

  /// Before the first frame.
  virtual void OnStart() {}

  /// An entry point for authoring tools, with no effect in the game.
  void EditorUpdate() {}

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override { OnStart(); }
  void Update() override;

 protected:
  virtual void OnInit() {}

  /// One step of the clock, in seconds; also while the animation is not playing.
  virtual void OnUpdate(float /*deltaTime*/) {}

  bool isPlaying = false;

 private:
  float ClockDelta() const;

  bool isInit = false;
  std::map<int64_t, float> waits;  ///< The seconds that remain, by id.
};

/// Gives back a time, cursor or speed that the scripts set, or refuses it when it is not finite: an animation
/// whose clock meets a NaN or an infinity never reaches its end.
float CheckFinite(float value);

}  // namespace quarn
