#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/assets/asset_importer.h"
#include "engine/audio/voice.h"
#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// About 25 minutes; a small compressed file can stand for far more than memory holds.
constexpr size_t kMaxSamples = size_t{1} << 27;

constexpr size_t kLevelsAtOnce = 4096;

/// Lets libsndfile read bytes in memory.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t position = 0;

  static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
  static sf_count_t Size(void* self) { return std::ssize(Of(self).bytes); }
  static sf_count_t Tell(void* self) { return Of(self).position; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
    return Of(self).position = origin + Clamp(offset, -origin, Size(self) - origin);
  }

  static sf_count_t Read(void* target, sf_count_t count, void* self) {
    MemoryFile& file = Of(self);
    const auto copied = static_cast<sf_count_t>(
        file.bytes.copy(static_cast<char*>(target), std::max<sf_count_t>(count, 0), file.position));
    file.position += copied;
    return copied;
  }
};

int16_t ToSample(float level) {
  return static_cast<int16_t>(Clamp(ToInt(level * 32768.0), INT16_MIN, INT16_MAX));
}

Sound DecodeSound(const AssetFile& file) {
  MemoryFile memory{*file.bytes};
  SF_VIRTUAL_IO io{&MemoryFile::Size, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, FreeWith<sf_close>> reader(sf_open_virtual(&io, SFM_READ, &info, &memory));
  if (!reader) throw Error("{}: this is not a readable sound file", file.fileName);
  if (info.channels > 2)
    throw Error("{}: a sound has one or two channels, not {}", file.fileName, info.channels);

  // Read as floats, since a lossy file overshoots full scale, where the library's integers would wrap. On the
  // heap, since a script may load a sound with little of the C stack left.
  Sound sound{.sampleRate = info.samplerate};
  std::vector<float> levels(kLevelsAtOnce);
  while (const sf_count_t count = sf_read_float(reader.get(), levels.data(), levels.size())) {
    for (float level : std::span(levels).first(count)) {
      sound.samples.push_back(ToSample(level));
      if (info.channels == 1) sound.samples.push_back(ToSample(level));
    }
    if (sound.samples.size() > kMaxSamples) throw Error("{}: the sound is too long", file.fileName);
  }
  return sound;
}

AssetMaker DecodeClip(const AssetFile& file) {
  return [sound = std::make_shared<const Sound>(DecodeSound(file))](const AssetResolver&) {
    return &Create<AudioClip>(sound);
  };
}

const AssetImporter kClipImporter({".wav", ".ogg"}, &DecodeClip);

}  // namespace

QUARN_DESCRIBE(AudioClip, Asset) { type.Property("length", &AudioClip::Length); }

const std::shared_ptr<SoundBuffer>& AudioClip::Buffer() {
  if (sound) {
    buffer = std::make_shared<SoundBuffer>(*sound);
    sound.reset();
  }
  return buffer;
}

void AudioClip::Dispose() {
  sound.reset();
  buffer.reset();
}

}  // namespace quarn
