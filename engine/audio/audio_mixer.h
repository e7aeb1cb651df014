#pragma once

#include <span>

#include "engine/reflect/event.h"

namespace quarn {

/// Where all sounds meet. The sound device opens with the first sound. Without one, the mixer works into
/// memory, a frame's worth in each frame, so that sounds begin and end as they would on a speaker.
struct AudioMixer {
  /// Of the mix in memory.
  static constexpr int kSampleRate = 44100;

  /// Mixes into memory even where there is a sound device. For the host, before the first sound.
  static inline bool isHeadless = false;

  /// Hears each frame's mix in memory: left and right samples in turn, full scale at 1.
  static inline Event<std::span<const float>> onMixed;

  /// The global pause holds every sound where it is, also those started meanwhile; they count as playing.
  static bool IsPaused();
  static void SetPaused(bool on);

  /// For whatever is about to call OpenAL. The device stays open until the engine shuts down.
  static void Open();
};

}  // namespace quarn
