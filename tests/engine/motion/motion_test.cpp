/*
 * Checks motion over simulated time: paths, tweens, clip players and particle systems. A test
 * builds its objects, lets time pass with `RunFor` or `Frames`, or steps a system by hand, and
 * then compares positions, counts or pixels. The clip tests steer their player through Lua globals
 * that `BuildModel` sets, so it has to run before their scripts.
 */
#include "engine/motion/particle_system.h"
#include "engine/motion/tween.h"
#include "engine/scene/screen.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

using MotionTest = PixelTest;

TEST_F(MotionTest, APathIsMeasuredAndWalkedEvenly) {
  const BezierPath line({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0});
  EXPECT_NEAR(line.PointAt(0.2f).x, 2, 0.01f);
  EXPECT_EQ(line.DirectionAt(0), kRight);
  EXPECT_NEAR(BezierPath({1, 0, 0}, {1, 0.5523f, 0}, {0.5523f, 1, 0}, {0, 1, 0}).Length(), kPi / 2, 1e-3f);
  EXPECT_EQ(BezierPath({}, {}, {}, {}).PointAt(NAN), Vector3{});
}

TEST_F(MotionTest, AFlightPausesCompletesOnceAndEndsWithItsObject) {
  Transform& arrow = SceneObject::New("arrow").GetTransform();
  const Ref<Tween> flight = &Tween::MoveAlong(arrow, {{}, {}, {10, 0, 0}, {10, 0, 0}}, 0.2f);
  flight->curve = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
  int completions = 0;
  // The position is read first, since `arrow` dangles once its object is destroyed. `growth` would
  // take 100 seconds and has the same callback, so a count of 1 also shows that it ends without
  // completing.
  flight->onComplete = [&] {
    completions += arrow.Position().x == 10;
    DestroyImmediate(&arrow.Owner());
  };
  const Ref<Tween> growth = &Tween::Scale(arrow, {}, 100);
  growth->onComplete = flight->onComplete;

  RunFor(0.1f);
  flight->Pause();
  RunFor(1);
  EXPECT_NEAR(arrow.Position().x, 5, 0.01f);
  EXPECT_NEAR(arrow.Forward().x, 1, 1e-4f);
  flight->Resume();
  RunFor(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(flight || growth);
}

class ClipTest : public EngineTest {
 protected:
  ClipTest() {
    AddAssets(
        {{"step.json", R"({"type": "AnimationClip", "smooth": false, "events": [[0.2, "FinishCallback"]],
                                 "tracks": [{"path": "leg", "position": [[0.2, [11, 0, 0]], [0, [1, 0, 0]]]},
                                            {"path": "missing", "scale": [[0, [2, 2, 2]]]}]})"},
         {"rest.json", R"({"type": "AnimationClip", "length": 1, "wrapMode": "Loop"})"}});
  }

  void BuildModel(std::string_view player) {
    Build(fmt::format(
        R"({{"name": "model", "children": [{{"name": "leg"}}], "components": [{{"type": "OrvinAnimation"}},
        {{{}, "defaultClip": "step", "clips": {{"step": {{"asset": "step"}}, "rest": {{"asset": "rest"}}}}}}]}})",
        player));
    Lua(R"(player, leg, events = model:GetComponent(ClipPlayer), model.transform:GetChild(0), 0
           model:GetComponent(OrvinAnimation).finishedCallBack = function() events = events + 1 end)");
  }
};

TEST_F(ClipTest, AStateHasSpeedTimeAndWrapMode) {
  BuildModel(R"("type": "Animation")");
  Lua("state = player:GetState('step') state.speed = 0.5 assert(not player:Play('unknown'))");
  RunFor(0.2f);
  Lua("near(state.time, 0.1) near(leg.localPosition.x, 6) state.speed = 1");
  // The clip time would reach 0.3, past the last key at 0.2: the state stops and rewinds to 0,
  // while the leg keeps its last pose.
  RunFor(0.2f);
  Lua(R"(equal({player.isPlaying, state.time, leg.localPosition.x, events}, {false, 0, 11, 1})
         state.wrapMode = WrapMode.Loop player:Play('step'))");
  // 0.7 seconds pass the end at 0.2, 0.4 and 0.6, which adds three events to the first and leaves
  // 0.1. `rest` has no track for the leg, so the leg returns to where it was built.
  RunFor(0.7f);
  Lua("equal(events, 4) near(state.time, 0.1) player:Play('rest') equal(leg.localPosition.x, 0)");
}

TEST_F(ClipTest, AnAnimatorFollowsItsTransitions) {
  BuildModel(R"("type": "Animator", "speed": 2, "transitions": {"step": "rest"})");
  // At speed 2 this is 0.24 seconds of the clip, past the end of `step`.
  RunFor(0.12f);
  Lua("assert(player:IsPlaying('rest')) model:SetActive(false) model:SetActive(true) "
      "assert(player:IsPlaying('step'))");
}

TEST_F(MotionTest, ParticlesAdvancedByHandFreezeInBetween) {
  SceneObject& object = Build(R"({"name": "p", "components": [{"type": "ParticleSystem", "duration": 1,
                                  "loop": false, "rate": 8, "bursts": [[0, 5]], "startLifetime": [2, 2]}]})");
  ParticleSystem& system = *object.GetComponent<ParticleSystem>();
  // Half a second emits 8 * 0.5 = 4 particles besides the burst of 5. Neither the frames nor a
  // step while inactive may add to these 9; the next second adds the last 4, and at 3.5 seconds
  // all have outlived their 2.
  system.Simulate(0.5f);
  RunFor(3);
  object.SetActive(false);
  system.Simulate(3);
  object.SetActive(true);
  EXPECT_EQ(system.ParticleCount(), 9);
  system.Simulate(1);
  EXPECT_EQ(system.ParticleCount(), 13);
  system.Simulate(2);
  EXPECT_FALSE(system.IsAlive());

  system.rate = INFINITY;
  system.Play();
  Frames();
  EXPECT_EQ(system.ParticleCount(), system.maxParticles);
}

TEST_F(MotionTest, ParticlesFaceTheCameraAndChangeColourAsTheyRise) {
  Screen::SetDisplaySize(100, 100);
  AddAssets({{"smoke.json", R"({"type": "Material", "shader": "Particles/AlphaBlended"})"}});
  Build(R"({"name": "eye", "components": [{"type": "Camera", "orthographic": true},
            {"type": "Transform", "localPosition": [-10, 0, 0], "localEulerAngles": [0, 90, 0]}]})");
  Build(R"({"name": "p", "components": [{"type": "ParticleSystem", "sharedMaterial": {"asset": "smoke"},
            "rate": 0, "bursts": [[0, 1]], "shape": "Cone", "angle": 0, "startSpeed": [6, 6], "startSize": [2, 2],
            "colorOverLifetime": [[1, 0, 0], [0, 0, 1]]}]})");
  Draw();
  EXPECT_THAT(Pixel(57, 50), IsColor({1, 0, 0}));
  EXPECT_THAT(Pixel(63, 50), IsColor(kBlack));
  // The particle has risen about 3 units, or 30 pixels, and is halfway from red to blue.
  Frames(24);
  Draw();
  EXPECT_THAT(Pixel(50, 50), IsColor(kBlack));
  EXPECT_THAT(Pixel(50, 80), IsColor({0.5f, 0, 0.5f}));
}

}  // namespace
}  // namespace quarn
