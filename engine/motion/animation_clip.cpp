/*
 * Turns keyed values into the pose of a transform at a given time. OnLoaded checks and sorts all
 * times once, and the binary search in Sample relies on that order, so keys changed later must
 * stay sorted. Pose then samples each value of a track that has keys and writes it to the target.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace quarn {
namespace {

void CheckIsTime(float time) {
  if (!std::isfinite(time) || time < 0) throw Error("{} is not a time in a clip", time);
}

/// Gives the last time; 0 when there is none.
template <class Timed>
float SortByTime(std::vector<Timed>& items) {
  // Checked before the sort, since a NaN has no place in an order. The sort is stable, so items of
  // equal time keep their authored order.
  for (const Timed& item : items) CheckIsTime(item.time);
  std::ranges::stable_sort(items, {}, &Timed::time);
  return items.empty() ? 0 : items.back().time;
}

}  // namespace

QUARN_DESCRIBE(WrapMode) {
  type.Enumerator("Once", WrapMode::Once);
  type.Enumerator("Loop", WrapMode::Loop);
}

QUARN_DESCRIBE(VectorKey) {
  type.Internal();
  type.Field("time", &VectorKey::time, Authored);
  type.Field("value", &VectorKey::value, Authored);
}

QUARN_DESCRIBE(ClipTrack) {
  type.Internal();
  type.Field("path", &ClipTrack::path, Authored);
  type.Field("position", &ClipTrack::position, Authored);
  type.Field("rotation", &ClipTrack::rotation, Authored);
  type.Field("scale", &ClipTrack::scale, Authored);
}

QUARN_DESCRIBE(ClipEvent) {
  type.Internal();
  type.Field("time", &ClipEvent::time, Authored);
  type.Field("functionName", &ClipEvent::functionName, Authored);
}

QUARN_DESCRIBE(AnimationClip, Asset) {
  type.Field("length", &AnimationClip::length, Authored | ScriptsRead);
  type.Field("wrapMode", &AnimationClip::wrapMode, Authored | ScriptsRead);
  type.Field("smooth", &AnimationClip::smooth, Authored);
  type.Field("tracks", &AnimationClip::tracks, Authored);
  type.Field("events", &AnimationClip::events, Authored);
}

void AnimationClip::Pose(const ClipTrack& track, float time, Transform& target) const {
  if (!track.position.empty()) target.SetLocalPosition(Sample(track.position, time));
  // Between keys of 350 and 10 degrees this turns back through 180, not on through 360.
  if (!track.rotation.empty()) target.SetLocalEulerAngles(Sample(track.rotation, time));
  if (!track.scale.empty()) target.SetLocalScale(Sample(track.scale, time));
}

void AnimationClip::OnLoaded() {
  CheckIsTime(length);
  float last = SortByTime(events);
  for (ClipTrack& track : tracks)
    last = std::max({last, SortByTime(track.position), SortByTime(track.rotation), SortByTime(track.scale)});
  // An authored length stands, even when keys lie beyond it.
  if (length == 0) length = last;
}

// Needs at least one key, which Pose makes sure of.
Vector3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time) const {
  // The first key after the time, so from.time <= time < next->time and the division below is
  // never by zero. Two keys at one time make a jump, and at that time the later one counts.
  const auto next = std::ranges::upper_bound(keys, time, {}, &VectorKey::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const VectorKey& from = *(next - 1);
  const float t = (time - from.time) / (next->time - from.time);
  // Smoothing turns t = 0.25 into 0.0625 * 2.5 = 0.156 and leaves 0.5 as it is.
  return LerpUnclamped(from.value, next->value, smooth ? t * t * (3 - 2 * t) : t);
}

}  // namespace quarn
