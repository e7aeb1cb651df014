#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/vector.h"

namespace quarn {

class Transform;

enum class WrapMode {
  Once,  ///< Stops at the end and leaves the last pose.
  Loop,
};

struct VectorKey {
  float time = 0;
  Vector3 value;
};

/// The keys of one transform's local values. A value without keys is left alone.
struct ClipTrack {
  std::string path;  ///< From the object that plays the clip, which is "".
  std::vector<VectorKey> position;
  std::vector<VectorKey> rotation;  ///< Euler angles, blended as plain numbers.
  std::vector<VectorKey> scale;
};

/// Calls a method without parameters on each component of the playing object that has it.
struct ClipEvent {
  float time = 0;
  std::string functionName;
};

/// A movement of a model's transforms, in seconds.
class AnimationClip final : public Asset {
 public:
  float length = 0;  ///< Authored without one, the time of the last key or event.
  WrapMode wrapMode = WrapMode::Once;
  bool smooth = true;  ///< Eases in and out of every key; else the speed between two keys is even.
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;

  /// Gives `target` the values of one of the tracks at that time.
  void Pose(const ClipTrack& track, float time, Transform& target) const;

  /// Sorts keys and events by time. A time or length that is negative or not finite is an error.
  void OnLoaded() override;

 private:
  Vector3 Sample(const std::vector<VectorKey>& keys, float time) const;
};

}  // namespace quarn
