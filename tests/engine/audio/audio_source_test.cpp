/*
 * Plays made-up clips through a scripted audio source and checks the levels in the mixed output,
 * left and right, after set spans of time. The clips hold constant levels, so an expected mix is
 * plain arithmetic: clip level times volume, summed over the sounds. Scripts drive the source and
 * the fixture listens. Refused clips and a missing sound device are checked through the log.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "tests/support/programs.h"
#include "tests/support/sound_test.h"

namespace quarn {
namespace {

class AudioSourceTest : public SoundTest {
 protected:
  // The clip is a second of 0.8 on the left and silence on the right, so at volume 0.5 it is heard
  // as (0.4, 0).
  AudioSourceTest() {
    Build(
        R"({"name": "speaker", "components": [{"type": "AudioSource", "clip": {"asset": "left"}, "volume": 0.5}]})");
    Lua("source = speaker:GetComponent(AudioSource)");
  }

  AudioSource& Source() { return *Eval<Ref<AudioSource>>("source"); }

  // Member initialisers run before the constructor's body, so the clips are there when Build asks
  // for "left". "empty" has no samples, "surround" has six channels, and "cut" stops inside the
  // WAV header.
  AssetBundle& assets = AddAssets({{"left.wav", SteadyWav(1, 0.8f, 0)},
                                   {"mono.wav", WavFile(std::vector(4000, 0.4f), 1, 8000)},
                                   {"empty.wav", WavFile({})},
                                   {"surround.wav", WavFile(std::vector(60, 0.0f), 6)},
                                   {"cut.wav", SteadyWav(1, 0, 0).substr(0, 30)},
                                   {"tone.ogg", ReadFile(RepositoryPath("tests/engine/audio/tone.ogg"))}});
};

TEST_F(AudioSourceTest, PlaysAClipToItsEndAtItsVolumeAndPitch) {
  Lua("source:Play() near(source.clip.length, 1)");
  EXPECT_TRUE(Hears(0.4f, 0));
  RunFor(0.48f);
  // At pitch 2 the next 0.2 s cover 0.4 s of the clip, from 0.5 to 0.9, and 0.06 s more carry it
  // past its end at 1. A volume of 7 is heard as 1, hence 0.8.
  Lua("near(source.time, 0.5) source.pitch = 2 source.volume = 7");
  RunFor(0.2f);
  EXPECT_TRUE(Hears(0.8f, 0));
  RunFor(0.06f);
  Lua("equal(source.isPlaying, false)");
  EXPECT_TRUE(Hears(0, 0));
}

TEST_F(AudioSourceTest, OneShotsOverlapALoopAndDoNotLoopThemselves) {
  Lua("source.loop = true source:Play()");
  // The mono clip sounds on both sides for 4000 / 8000 = 0.5 s. The shots add 0.4 * 0.5 * 0.5 =
  // 0.1 and 0.4 * 0.5 = 0.2, so the left has 0.4 + 0.3 and the right 0.3. After 2.5 s the loop
  // alone is left.
  Source().PlayOneShot(assets.Load<AudioClip>("mono"), 0.5f);
  Source().PlayOneShot(assets.Load<AudioClip>("mono"));
  EXPECT_TRUE(Hears(0.7f, 0.3f));
  RunFor(2.5f);
  EXPECT_TRUE(Hears(0.4f, 0));
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsSoundsWhereTheyAre) {
  Lua("source:Play()");
  RunFor(0.5f);
  AudioMixer::SetPaused(true);
  RunFor(2);
  EXPECT_TRUE(Hears(0, 0));
  // Two seconds went by in the pause, twice the clip's length, yet the position is still 0.5.
  Lua("assert(source.isPlaying) near(source.time, 0.5) AudioMixer.pause = false");
  EXPECT_TRUE(Hears(0.4f, 0));
}

TEST_F(AudioSourceTest, SoundsEndWithTheirSourceOrClip) {
  // Destroying the clip comes last, since the rounds before it still need the clip.
  for (const char* ending :
       {"source:Stop()", "speaker:SetActive(false) source:Play()", "SceneObject.Destroy(source.clip)"}) {
    // The loop and the one-shot give 0.4 each. Looping keeps the source from falling silent by
    // itself before the ending is tried.
    Lua("speaker:SetActive(true) source.loop = true source:Play() source:PlayOneShot(source.clip)");
    EXPECT_TRUE(Hears(0.8f, 0));
    Lua(ending);
    Frames();
    EXPECT_TRUE(Hears(0, 0)) << ending;
  }
}

TEST_F(AudioSourceTest, SurvivesAbsurdValuesAndMoreSoundsThanVoices) {
  // In Lua 0/0 is not a number and -1/0 is minus infinity; neither may reach the mix, which must
  // be silent and work again afterwards.
  Lua("source.pitch = 0/0 source.volume = 0/0 source.loop = true source:PlayOneShot(nil)");
  Lua("for i = 1, 1000 do source:PlayOneShot(source.clip, -1/0) end");
  EXPECT_TRUE(Hears(0, 0));
  Lua("source:Stop() source.pitch = 1 source.volume = 1 source:Play()");
  EXPECT_TRUE(Hears(0.8f, 0));
  Source().clip = assets.Load<AudioClip>("empty");
  Lua("source:Play() equal(source.isPlaying, false)");
}

TEST_F(AudioSourceTest, ReadsOggAndRefusesWhatItCannotPlay) {
  // A quarter of a second of a sine at half of full scale.
  Source().clip = assets.Load<AudioClip>("tone");
  Lua("near(source.clip.length, 0.25) source:Play()");
  Frames(4);
  // Half of full scale at the source's volume of 0.5 peaks at 0.25.
  EXPECT_NEAR(std::ranges::max(mix), 0.25f, 0.02f);

  EXPECT_FALSE(assets.Load<AudioClip>("cut"));
  EXPECT_FALSE(assets.Load<AudioClip>("surround"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cut.wav"), HasSubstr("not 6")));
}

TEST_F(AudioSourceTest, WithoutASoundDeviceSoundsStillRunTheirCourse) {
  setenv("ALSOFT_DRIVERS", "wave", 1);  // Which offers no device until it is given a file.
  // Out of headless mode the mixer looks for a real device, finds none and warns once.
  AudioMixer::isHeadless = false;
  Lua("source:Play() assert(source.isPlaying)");
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("no sound device")));
  RunFor(1.1f);
  Lua("equal(source.isPlaying, false)");
}

}  // namespace
}  // namespace quarn
