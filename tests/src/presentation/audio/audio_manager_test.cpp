/*
 * Plays effects, loops and music through the Lua face of `AudioManager` and measures the mixed
 * sound on the left and right. `Start` builds the manager with its volume controller and clips; a
 * test then issues commands, lets time run and compares both sides with the expected volumes.
 * Music fades over two seconds unless `fadeTime` is changed, so most checks fall halfway through a
 * fade, where a fade that restarted or jumped would show. Preferences must be written before
 * `Start`, since the volumes are read from them when the manager comes up.
 */
#include "src/presentation/audio/audio_manager.h"

#include "engine/base/files.h"
#include "tests/support/sound_test.h"

namespace quarn {
namespace {

/// The clip "a" sounds on the left only and "b" on the right, so one mix shows the volume of each.
class AudioManagerTest : public SoundTest {
 protected:
  // A full fade changes the volume by 0.5 a second, so this allows for 0.05 s of it.
  static constexpr float kFadeTolerance = 0.025f;

  // Kept out of the constructor so that a test can first write preferences or use a control
  // without a manager. The null among the clips must be skipped, and "en_a" is silent on both
  // sides.
  void Start() {
    AddAssets(
        {{"a.wav", SteadyWav(1, 1, 0)}, {"b.wav", SteadyWav(1, 0, 1)}, {"en_a.wav", SteadyWav(1, 0, 0)}});
    Build(R"({"name": "front", "components": [
      {"type": "AudioVolumeController"},
      {"type": "AudioManager", "avController": {"ref": "", "type": "AudioVolumeController"}},
      {"type": "AudioClipPrefab", "audioClips": [{"asset": "a"}, null, {"asset": "b"}, {"asset": "en_a"}]}]})");
    Lua("audio = AudioManager.instance audio:AddClips(front)");
  }

  testing::AssertionResult HearsAfter(float seconds, float a, float b) {
    RunFor(seconds);
    return Hears(a, b, kFadeTolerance);
  }
};

TEST_F(AudioManagerTest, FindsClipsByPrefixAndKeepsTheFirstOfAName) {
  Start();
  // An empty sound has length 0, which tells this "a" from the first one, whose length is 1.
  auto& twin = Create<AudioClip>(std::make_shared<Sound>());
  twin.name = "a";
  auto& carrier = SceneObject::New("second").AddComponent<AudioClipPrefab>();
  carrier.audioClips = {&twin, &twin};
  // `AddClips` passes over a name it already has, while `Init` of a single prefab rejects a
  // duplicate. With the prefix "en_", "a" gives "en_a", but "b" has no such variant and falls back
  // to its plain name.
  Lua(R"(
    second = SceneObject.Find("second")
    audio:AddClips(second) audio:AddClips(SceneObject("bare")) audio:AddClips(nil)
    near(audio:GetAudioClip("a").length, 1)
    equal(audio:GetAudioClip("c"), nil)
    AudioManager.preName = "en_"
    equal({audio:GetAudioClip("a").name, audio:GetAudioClip("b").name}, {"en_a", "b"})

    local first = front:GetComponent(AudioClipPrefab)
    first:Init()
    equal({first:Get("b").name, first:Get("c")}, {"b"})
    fails("duplicate key a", function() second:GetComponent(AudioClipPrefab):Init() end)

    SceneObject.Destroy(first:Get("a")))");
  // The destroyed clip is gone after a frame. Its name is free again, so the twin of length 0 can
  // take it.
  Frames();
  Lua("AudioManager.preName = '' audio:AddClips(second) equal(audio:GetAudioClip('a').length, 0)");
}

TEST_F(AudioManagerTest, EffectsAreSquaredAndYieldToHigherLevels) {
  Start();
  // The volume is (0.8 x 0.5) squared, which is 0.16. The second effect has level 1, below the 2
  // that is sounding, and is refused.
  Lua("audio.effectVolume = 0.8 audio:PlayEffect('a', 0.5, 2) audio:PlayEffect('b', 0.5, 1)");
  EXPECT_TRUE(Hears(0.16f, 0));
  // "b" at level 3 joins in, which then shuts out "a" at level 2. A missing clip must not raise
  // the level to 9, or the next call would be refused too.
  Lua("audio:PlayEffect('b', 0.5, 3) audio:PlayEffectStopPrev('a', 1, 2) audio:PlayEffect('missing', 1, 9)");
  EXPECT_TRUE(Hears(0.16f, 0.16f));
  // An equal level is let through. This call silences the others and does not square: 0.8 x 0.5 =
  // 0.4.
  Lua("audio:PlayEffectStopPrev('b', 0.5, 3)");
  EXPECT_TRUE(Hears(0, 0.4f));
  // The clips last 1 s. Once they have ended, their levels no longer count and level 0 can play,
  // at 0.8 squared.
  RunFor(1.1f);
  Lua("audio:PlayEffect('a', 1, 0)");
  EXPECT_TRUE(Hears(0.64f, 0));
}

TEST_F(AudioManagerTest, TheLoopFollowsTheEffectVolume) {
  Start();
  Lua("audio:PlayEffectLoop('a', 0.5) audio:PlayEffectLoop('missing', 1)");
  // At 1.5 s a clip of 1 s has started over. The missing clip must not stop the loop.
  EXPECT_TRUE(HearsAfter(1.5f, 0.5f, 0));
  // The new effect volume replaces the loop's own 0.5 and is not multiplied with it, which would
  // give 0.4.
  Lua("audio.effectVolume = 0.8");
  EXPECT_TRUE(Hears(0.8f, 0));
  Lua("audio:StopEffectLoop()");
  EXPECT_TRUE(HearsAfter(kStep, 0, 0));
}

TEST_F(AudioManagerTest, MusicCrossFadesFromWhereItWas) {
  Start();
  Lua("audio:PlayMusic('a')");
  EXPECT_TRUE(HearsAfter(1.2f, 0.6f, 0));
  Lua("audio:PlayMusic('b')");
  // "a" falls from the 0.6 it had reached, not from 1, so halfway it is at 0.3 while "b" is at
  // 0.5.
  EXPECT_TRUE(HearsAfter(1, 0.3f, 0.5f));
  Lua("Time.timeScale = 0");
  EXPECT_TRUE(HearsAfter(1, 0.3f, 0.5f));
  Lua("Time.timeScale = 1");
  EXPECT_TRUE(HearsAfter(1.1f, 0, 1));
  // The source that faded out must stop, not play on at volume 0.
  EXPECT_EQ(std::ranges::count_if(AudioManager::instance->Owner().GetComponentsInChildren<AudioSource>(),
                                  &AudioSource::IsPlaying),
            1);

  // Asking for the clip that was just stopped starts nothing. Another clip does start, and without
  // a fade time it is at full volume at once.
  Lua("audio:StopMusic() audio:PlayMusic('b')");
  EXPECT_TRUE(HearsAfter(1, 0, 0));
  Lua("audio.fadeTime = 0 audio:PlayMusic('a')");
  EXPECT_TRUE(Hears(1, 0));
}

TEST_F(AudioManagerTest, MusicChosenDuringAPauseWaitsForTheRestart) {
  Start();
  Lua("audio:PlayMusic('a')");
  RunFor(2.1f);
  // A restart without a pause changes nothing, so the pause fades from 1 to 0.5 within a second.
  Lua("audio:RestartMusic() audio:PauseMusic()");
  EXPECT_TRUE(HearsAfter(1, 0.5f, 0));
  // A second pause must not begin a new fade. That one would still be at 0.25 after a second.
  Lua("audio:PauseMusic()");
  EXPECT_TRUE(HearsAfter(1, 0, 0));
  Lua("audio:PlayMusic('b')");
  EXPECT_TRUE(HearsAfter(1, 0, 0));
  // The clip chosen during the pause fades in from silence now, and the old one does not return.
  Lua("audio:RestartMusic()");
  EXPECT_TRUE(HearsAfter(1, 0, 0.5f));
}

TEST_F(AudioManagerTest, AVolumeSetDuringAPauseKeepsTheMusicSilentUntilTheRestart) {
  Start();
  Lua("audio:PlayMusic('a')");
  RunFor(2.1f);
  Lua("audio:PauseMusic()");
  EXPECT_TRUE(HearsAfter(1, 0.5f, 0));
  // Setting a volume ends the running fade at its target, and the target of a pause is silence.
  Lua("audio.soundVolume = 0.5");
  EXPECT_TRUE(HearsAfter(kStep, 0, 0));
  Lua("audio.rateVolume = 0.8 audio:PauseMusic()");
  EXPECT_TRUE(HearsAfter(1, 0, 0));
  // The music returns to 0.5 x 0.8 = 0.4 and is at half of that after one second.
  Lua("audio:RestartMusic()");
  EXPECT_TRUE(HearsAfter(1, 0.2f, 0));
  EXPECT_TRUE(HearsAfter(1.1f, 0.4f, 0));
}

TEST_F(AudioManagerTest, ANewVolumeEndsACrossFade) {
  Start();
  Lua("audio:PlayMusic('a')");
  RunFor(2.1f);
  Lua("audio:PlayMusic('b')");
  RunFor(0.5f);
  // The cross-fade jumps to its end: "a" is gone and "b" plays at 0.5 x 0.8 = 0.4.
  Lua("audio.avController.musicVolume = 0.5 audio.soundVolume = 0.8");
  EXPECT_TRUE(HearsAfter(kStep, 0, 0.4f));
  // Reading `soundVolume` gives the product of all three factors, 0.8 x 0.5 x 0.5 = 0.2, not the
  // value that was set. The music volume leaves effects alone, so they read 0.5.
  Lua("audio.rateVolume = 0.5 near(audio.soundVolume, 0.2) near(audio.effectVolume, 0.5)");
  EXPECT_TRUE(Hears(0, 0.2f));
}

TEST_F(AudioManagerTest, VolumesAreReadFromAndStoredInThePreferencesAtOnce) {
  const std::string file = scratch.Write("data/preferences.json", R"({"mGlobalVolume": 0.25})");
  Start();
  // A volume absent from the file starts at 1. The value 0/0 is not a number and must be refused
  // before it reaches the file, which keeps 0.25.
  Lua(R"(equal({audio.soundVolume, audio.effectVolume}, {0.25, 1})
         audio.effectVolume = 0.5
         fails("cannot be", function() audio.soundVolume = 0/0 end))");
  EXPECT_EQ(ReadFile(file), R"({"mGlobalEffectVolume":0.5,"mGlobalVolume":0.25})");
}

TEST_F(AudioManagerTest, BrokenPreferencesGiveTheDefaults) {
  // The text breaks off inside a string, so no value of it can be used.
  scratch.Write("data/preferences.json", R"({"mGlobalVolume": "lou)");
  Start();
  Lua("equal(audio.soundVolume, 1)");
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("preferences")));
}

TEST_F(AudioManagerTest, AControlsSoundPlaysAndLetsTheClickThroughToTheButtonAbove) {
  Build(R"({"name": "row", "components": [{"type": "RectTransform"}, {"type": "Button"}], "children": [
    {"name": "icon", "components": [{"type": "RectTransform"}, {"type": "PlaySound", "audioClip": "a", "volume": 0.5}]},
    {"name": "buy", "components": [{"type": "RectTransform"}, {"type": "Button", "interactable": false},
                                   {"type": "PlaySound", "audioClip": "a", "audioClipDisabled": "b"}]}]})");
  // There is no manager yet. The click must still reach the row's button without a sound.
  Lua(R"(clicks = 0
         row:GetComponent(Button).onClick:AddListener(function() clicks = clicks + 1 end)
         icon = row.transform:GetChild(0).object:GetComponent(PlaySound)
         buy = row.transform:GetChild(1).object:GetComponent(PlaySound)
         icon:OnPointerClick(nil) equal(clicks, 1))");

  Start();
  // The press passes without a sound, so one effect is heard, at 0.5 squared.
  Lua("icon:OnPointerDown(nil) icon:OnPointerClick(nil) equal(clicks, 2)");
  EXPECT_TRUE(Hears(0.25f, 0));
  RunFor(1.1f);
  // The button beside this sound is disabled. It keeps the click from the row, and the clip for
  // the disabled state plays.
  Lua("buy:OnPointerClick(nil) equal(clicks, 2)");
  EXPECT_TRUE(Hears(0, 1));
}

TEST_F(AudioManagerTest, AControlsSoundPlaysOnItsTriggerAlone) {
  Start();
  Lua("sound = SceneObject('control'):AddComponent(PlaySound) sound.audioClip = 'a'");
  // Disabling comes before enabling, so both really change the state and each round leaves the
  // control enabled for the next.
  const std::pair<const char*, const char*> events[] = {{"OnClick", "sound:OnPointerClick(nil)"},
                                                        {"OnDown", "sound:OnPointerDown(nil)"},
                                                        {"OnDisable", "sound.enabled = false"},
                                                        {"OnEnable", "sound.enabled = true"}};
  for (const auto& [trigger, unused] : events) {
    for (const auto& [event, code] : events) {
      // Stopping the source first keeps a sound of the round before from being heard in this one.
      Lua(fmt::format("front:GetComponent(AudioSource):Stop() sound.trigger = PlaySound.Trigger.{} {}",
                      trigger, code));
      EXPECT_TRUE(Hears(event == trigger ? 1 : 0, 0)) << trigger << " at " << event;
    }
  }
}

}  // namespace
}  // namespace quarn
