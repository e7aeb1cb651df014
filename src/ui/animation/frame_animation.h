#pragma once

#include "engine/base/maths.h"
#include "src/ui/animation/trunk_animation.h"

namespace quarn {

/// A cursor that runs over a number of frames. A subclass counts them in `LoadFrame` and shows one in
/// `PlayIntervarl`. Each step shows the frame that the step before it reached. The scripts and templates may
/// set only finite cursors, counts and speeds, and a tween's times likewise.
class FrameAnimation : public TrunkAnimation {
 public:
  Callback<void(FrameAnimation*)> intervalCallBack;  ///< When the cursor has moved a whole frame.
  Callback<void(FrameAnimation*)> finishedCallBack;  ///< When the last run ends by itself.
  float fps = 30;
  bool isClock = true;  ///< Forwards.
  bool isLoop = false;
  float fframe = 0;  ///< The cursor.

  /// The number of frames, which are loaded first if need be.
  float Length();
  void SetLength(float frames) { length = frames; }

  int CurrentFrame() const { return ToInt(fframe); }
  int GetNextIntFrame();
  int GetFixedIntCurrentFrame() const { return isClock ? ToInt(fframe) : FloorToInt(fframe); }

  void Play() override { Play(0); }

  /// Backwards, `frame` counts from the last one. Without frames nothing happens.
  virtual void Play(float frame);

  void Stop() override { Stop(0); }

  /// Stops, and shows that frame.
  virtual void Stop(int frame);

  using TrunkAnimation::YieldPlay;
  Routine YieldPlay(int frame);

  /// Moves the cursor and shows its frame, playing or not.
  void ShowFrame(float frame);

  /// Loads the frames unless they are loaded.
  void InitFrame();

  /// Has the next access load the frames again.
  void ReloadFrame() { isLoaded = false; }

  void OnDestroy() override;

 protected:
  /// Calls `SetLength`.
  virtual void LoadFrame() {}

  /// Shows the frame at the cursor.
  virtual void PlayIntervarl() {}

  void OnUpdate(float deltaTime) override;

  /// At the end of a run: whether another follows. It uses up a repeat, unless the animation loops.
  bool TakeAnotherRun();

 private:
  float length = 0;
  float prevIntFrame = 0;  ///< The cursor at the last interval callback.
  bool isLoaded = false;
};

}  // namespace quarn
