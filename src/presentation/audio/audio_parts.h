#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"

namespace quarn {

/// The scene's factors on the player's volumes.
class AudioVolumeController : public Component {
 public:
  float effectVolume = 1;
  float musicVolume = 1;
};

/// Lets a template carry clips, for `AudioManager::AddClips`.
class AudioClipPrefab : public Component {
 public:
  std::vector<Ref<AudioClip>> audioClips;

  /// Indexes the clips for `Get`. Two of one name are an error.
  void Init();

  /// Null when `Init` has found no clip of that name.
  AudioClip* Get(const std::string& key) const;

 private:
  std::map<std::string, Ref<AudioClip>> map;
};

/// Marks an object's audio source.
class AudioSourcePrefab : public Component {
 public:
  Ref<AudioSource> audioSource;  ///< That of its own object, unless one is given.

 private:
  void OnCreate() override;
};

}  // namespace quarn
