/*
 * Drives the UI animations from Lua snippets and checks what they show, frame by frame. The
 * fixture builds one object and shares a few Lua globals with the tests, such as a helper that
 * adds an animation and a counter of finished plays. A test sets up its animation in Lua, moves
 * the clock on with QuarterSteps, Frames or RunFor, and reads the result back in Lua or C++.
 * Globals outlive a snippet, so later calls in a test build on earlier ones.
 */
#include "engine/render/material.h"
#include "src/ui/animation/animation_tool.h"
#include "src/ui/animation/curve_manager.h"
#include "src/ui/animation/frame_animation.h"
#include "tests/support/pixel_test.h"

namespace quarn {
namespace {

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    object = &Build(R"({"name": "o", "components": [{"type": "Image"}, {"type": "CanvasGroup"}]})");
    // Animations made by add share the finished counter, so a test that adds several must reset it
    // to count one of them. The curve even is a straight line with slope 1, so its value equals
    // the time and expected numbers can be worked out by hand.
    Lua(R"(finished = 0
           function add(kind, fields)
             local a = o:AddComponent(kind)
             for name, value in pairs(fields or {}) do a[name] = value end
             a.finishedCallBack = function() finished = finished + 1 end
             return a
           end
           even = AnimationCurve({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)}))");
  }

  /// Steps of a quarter second, which add up without rounding.
  void QuarterSteps(int count) {
    // The scale stays set after the call, so later frames of the same test also run in quarter
    // seconds.
    AnimationTool::timeScale = 0.25f / kStep;
    Frames(count);
  }

  // The Ref reads as false once the object is destroyed, which lets a test see that it is gone.
  Ref<SceneObject> object;
};

TEST_F(AnimationTest, FramesRunInBothDirectionsAndRepeat) {
  Lua(R"(a = add(FrameAnimation, {length = 3, fps = 4})
         shown = {}
         a.intervalCallBack = function(self) shown[#shown + 1] = self.currentFrame end
         a:SetRepeat(1)
         a:Play())");
  // At 4 frames a second a quarter step moves on by one frame. One repeat makes two passes and a
  // single finish; the steps left over show that nothing follows.
  QuarterSteps(9);
  // Play(4) wraps into the three frames: 4 - 3 = 1. With isClock off the frames run from 2 down to
  // 0, in one pass, so the earlier repeat does not carry over.
  Lua(R"(equal({shown, finished, a.currentFrame, a.isPlaying}, {{0, 1, 2, 0, 1, 2}, 1, 2, false})
         a:Play(4) equal(a.currentFrame, 1)
         shown, a.isClock = {}, false
         a:Play())");
  QuarterSteps(5);
  Lua("equal({shown, finished, a.currentFrame}, {{2, 1, 0}, 2, 0})");
}

TEST_F(AnimationTest, ALoopSurvivesAHugeCursorAndStopsWithoutFrames) {
  // Taking 3 away from 1e30 changes nothing in floating point, so a cursor this large cannot be
  // brought back one length at a time.
  Lua("a = add(FrameAnimation, {length = 3, isLoop = true}) a:Play() a.fframe = 1e30");
  Frames(2);
  Lua("assert(a.isPlaying and a.fframe < 5) a.length = 0");
  Frames();
  Lua("assert(not a.isPlaying) a:Play() assert(not a.isPlaying)");
}

TEST_F(AnimationTest, TweensShowTheseValuesStepByStep) {
  // With a duration of 0.5 a quarter step is half the way, so the values go 0, 2, 4, with the
  // first one shown twice. A delay adds no values. A duration of 0 jumps to the end value, which
  // is 0 when isClock is off. In the last row the way up is made twice before the single way back:
  // 0, 2, 4, then 2, 4, then 2, 0.
  const std::pair<const char*, const char*> cases[] = {
      {"a.duration = 0.5", "0, 0, 2, 4"},
      {"a.duration = 0", "4, 4"},
      {"a.duration, a.isClock = 0, false", "0, 0"},
      {"a.duration, a.delay = 0.5, 0.5", "0, 0, 2, 4"},
      {"a.duration, a.delay, a.isClock = 0.5, 0.5, false", "4, 4, 2, 0"},
      {"a.duration, a.tweenType = 0.5, TTweenAnimation.TweenPlayType.PingPong", "0, 0, 2, 4, 2, 0"},
      {"a.duration, a.tweenType = 0.5, 1 a:SetRepeat(1)", "0, 0, 2, 4, 2, 4, 2, 0"},
  };
  // The tween finds its setter through this global function, by the name in luaCmd. Here that name
  // is also the table that collects the values. The counter asked must end at 1: one look-up per
  // play, however many values are shown.
  Lua(R"(function get_tweenhelper_fn(command)
           asked = asked + 1
           return function(component, value) equal(component, o.transform) table.insert(_G[command], value) end
         end)");
  for (const auto& [setUp, values] : cases) {
    SCOPED_TRACE(setUp);
    Lua(R"(shown, finished, asked = {}, 0, 0
           a = add(ValueAnimation, {luaCmd = "shown", component = o.transform, to = 4, animationCurve = even}))");
    Lua(fmt::format("{} a:Play()", setUp));
    QuarterSteps(10);
    // Doubled braces stand for one in the format string, so the row's values become a Lua table.
    Lua(fmt::format("equal(shown, {{{}}}) equal({{finished, asked}}, {{1, 1}})", values));
  }
}

TEST_F(AnimationTest, ATimeThatIsNotFiniteIsRefusedAndTheNextPlayStillEnds) {
  // A row holds the Lua that makes the animation, a statement that must fail, the text its error
  // is checked against, and an expression that must read the same before and after.
  struct Case {
    const char* setUp;
    const char* refused;
    const char* error;
    const char* kept;
  };
  const char* tween = "a = add(ScaleAnimation)";
  const char* frames = "a = add(FrameAnimation, {length = 3})";
  // Here the member's own delay and duration are checked, since a refused call on the group must
  // not reach its members.
  const char* group = "a = add(ScaleAnimation) g = o:AddComponent(AnimGroup) g.anims = {a}";
  const Case cases[] = {
      {tween, "a.duration = nan", "ScaleAnimation.duration", "a.duration"},
      {tween, "a.duration = inf", "ScaleAnimation.duration", "a.duration"},
      {tween, "a.delay = nan", "ScaleAnimation.delay", "a.delay"},
      {tween, "a.delay = -inf", "ScaleAnimation.delay", "a.delay"},
      {tween, "a.startValue = inf", "ScaleAnimation.startValue", "a.startValue"},
      {tween, "a.fframe = nan", "ScaleAnimation.fframe", "a.fframe"},
      {tween, "a:Play(nan)", "ScaleAnimation.Play", "{a.fframe, a.isPlaying}"},
      {frames, "a.fps = inf", "FrameAnimation.fps", "a.fps"},
      {frames, "a.fframe = -inf", "FrameAnimation.fframe", "a.fframe"},
      {frames, "a.length = nan", "FrameAnimation.length", "a.length"},
      {frames, "a:Play(inf)", "FrameAnimation.Play", "{a.fframe, a.isPlaying}"},
      {frames, "a:ShowFrame(nan)", "FrameAnimation.ShowFrame", "a.fframe"},
      {group, "g:SetDelay(nan)", "AnimGroup.SetDelay", "a.delay"},
      {group, "g:SetDuration(inf)", "AnimGroup.SetDuration", "a.duration"},
  };
  Lua("nan, inf = 0/0, 1/0");
  for (const auto& [setUp, refused, error, kept] : cases) {
    SCOPED_TRACE(refused);
    Lua(fmt::format(R"({} kept = {}
                       fails("{}", function() {} end)
                       equal({}, kept)
                       a:Play())",
                    setUp, kept, error, refused, kept));
    // Ordered comparisons with NaN are false, so a NaN that got stored could keep the end of the
    // play from being noticed.
    RunFor(1.1f);
    Lua("assert(not a.isPlaying)");
  }
}

TEST_F(AnimationTest, ATemplateGivesNoInfiniteClockStep) {
  // JSON holds no NaN, but 1e39 is past the largest float.
  const std::string error =
      ErrorOf([&] { Build(R"({"name": "o", "components": [{"type": "ScaleAnimation", "gap": 1e39}]})"); });
  EXPECT_THAT(error, HasSubstr("gap"));
  EXPECT_THAT(error, HasSubstr("cannot be inf"));
}

TEST_F(AnimationTest, TheClockFollowsTheGlobalSettings) {
  Lua(R"(obeys = add(ScaleAnimation) obeys:Play()
         free = add(ScaleAnimation, {isReceivePause = false, isReceiveTimeScale = false}) free:Play())");
  // One frame is 0.02 long, so a scale of 2 gives 0.04 to the animation that obeys it and leaves
  // the other at 0.02.
  AnimationTool::timeScale = 2;
  Frames();
  Lua("near(obeys.fframe, 0.04) near(free.fframe, 0.02)");
  // The pause holds the first animation at 0.04. With isRealTime off this frame adds 0.017, so the
  // other reaches 0.02 + 0.017 = 0.037.
  AnimationTool::isPaused = true;
  AnimationTool::isRealTime = false;
  Frames();
  Lua("near(obeys.fframe, 0.04) near(free.fframe, 0.037)");
}

TEST_F(AnimationTest, EachKindDrivesItsProperty) {
  // At time 0.5 the default curve stands at 0.675, hence scale 0.5 + 0.5 * 0.675 = 0.8375, alpha 1
  // - 0.675 = 0.325 and position 100 * 0.675 = 67.5. The locked x axis keeps its 67.5. The Bezier
  // point lies 0.25 * 8 = 2 along and 0.5 * 8 = 4 up. A constant curve of 2 takes the scale past
  // its end, 0.5 + 0.5 * 2 = 1.5, while the colour stops at its target. The first
  // MatColorAnimation plays before the object has a renderer.
  Lua(R"(local function halfway(kind, fields) local a = add(kind, fields) a:Play(0.5) return a end
         local t = o.transform
         halfway(ScaleAnimation) near(t.localScale, Vector3(0.8375, 0.8375, 0.8375))
         halfway(AlphaAnimation) near(o:GetComponent(CanvasGroup).alpha, 0.325)
         add(RotateAnimation):Play(1) near(t.localEulerAngles, Vector3(180, 180, 180))

         t.localPosition = Vector3(0, 0, 7)
         local line = halfway(LineAnimation, {to = Vector3(100, 0, 100)})
         near(t.localPosition, Vector3(67.5, 0, 7)) equal(line.to.z, 7)
         halfway(RTLineAnimation, {to = Vector3(0, 100, 0), isLockAxes = Vector3(1, 0, 0)})
         near(t.anchoredPosition, Vector2(67.5, 67.5))
         halfway(BezierLineAnimation, {cross = Vector3(0, 8, 0), to = Vector3(8, 0, 0), animationCurve = even})
         near(t.localPosition, Vector3(2, 4, 0))
         halfway(FantasyLineAnimation, {to = Vector3(0, 10, 0), fantasyCurve = even, animationCurve = even})
         near(t.localPosition, Vector3(-5, 5, 0))

         local overshoot = AnimationCurve({Keyframe(0, 2)})
         halfway(ScaleAnimation, {animationCurve = overshoot}) near(t.localScale.x, 1.5)
         halfway(ColorAnimation, {animationCurve = overshoot, to = Color(0.8, 1, 1)})
         near(o:GetComponent(Image).color, Color(0.8, 1, 1))

         halfway(MatColorAnimation)
         local shared, renderer = Material("Particles/Additive"), o:AddComponent(MeshRenderer)
         renderer.sharedMaterial = shared
         halfway(MatColorAnimation, {to = Color(0, 1, 1)})
         near(renderer.material.color.r, 0.325) equal(shared.color.r, 1)
         halfway(MatUVAnimation)
         halfway(ShaderAnimation, {mat = renderer.material, shaderName = "_Amount", toF = 2})
         material = renderer.material)");
  const Material& material = *Eval<Material*>("material");
  EXPECT_NEAR(material.GetTextureOffset("_MainTex").x, 0.675f, 1e-4f);
  EXPECT_NEAR(material.GetFloat("_Amount"), 1.35f, 1e-4f);
}

TEST_F(AnimationTest, AFlipbookTakesEachSpritesSizeAndPivot) {
  AddAssets({{"wide.png", PngOf(2, {kWhite, kWhite})},
             {"dot.json",
              R"({"type": "Sprite", "texture": {"asset": "wide"}, "rect": [0, 0, 1, 1], "pivot": [0, 1]})"}});
  Build(R"({"name": "book", "components": [{"type": "Image"}, {"type": "ImageAnimation", "isAutoPlay": true,
            "image": {"ref": ""}, "sprites": [{"asset": "wide"}, {"asset": "dot"}]}]})");
  Lua("equal(book.transform.sizeDelta, Vector2(2, 1))");
  RunFor(0.2f);
  Lua(R"(equal({book.transform.sizeDelta, book.transform.pivot}, {Vector2(1, 1), Vector2(0, 1)})
         book:GetComponent(ImageAnimation):Stop(99))");
}

TEST_F(AnimationTest, AShakeKeepsItsDistanceAndPutsTheObjectBack) {
  Lua("o.transform.localPosition = Vector3(5, 0, 0) a = o:AddComponent(ShakeAnimation) a.shakeRange = 3 "
      "a:Play()");
  Frames(3);
  // The distance is checked without the direction, so the test holds wherever the shake points.
  // After Stop the position must match exactly.
  Lua(R"(near((o.transform.localPosition - Vector3(5, 0, 0)).magnitude, 3)
         a:Stop() equal(o.transform.localPosition, Vector3(5, 0, 0)))");
}

TEST_F(AnimationTest, APopInReplaysAndAGroupReverts) {
  Lua("o:AddComponent(PopupAnim) group = o:GetComponent(CanvasGroup)");
  RunFor(0.4f);
  // Switching the object on replays the pop-in from its start values at once, before a frame has
  // run. Revert plays backwards, so alpha is 1 at first and 0 at the end.
  Lua(R"(equal(group.alpha, 1)
         o:SetActive(false) o:SetActive(true) equal({group.alpha, o.transform.localScale.x}, {0, 0.5})
         local all = o:AddComponent(AnimGroup)
         all.anims = {o:GetComponent(ScaleAnimation), o:GetComponent(AlphaAnimation)}
         all:SetDuration(0.1) all:Revert() equal(group.alpha, 1))");
  RunFor(0.16f);
  Lua("equal({group.alpha, o.transform.localScale.x}, {0, 0.5})");
}

TEST_F(AnimationTest, ACallbackMayDestroyTheAnimationThatARoutineAwaits) {
  Lua("a = add(ScaleAnimation) routine = a:YieldPlay()");
  Frames(2);
  Lua("assert(routine.isRunning)");
  // The animation is destroyed inside its own callback. The waiting routine must then end, and the
  // finished callback must stay silent.
  Eval<FrameAnimation*>("a")->intervalCallBack = [&](FrameAnimation*) { DestroyImmediate(object); };
  Frames(2);
  Lua("assert(not routine.isRunning) equal(finished, 0)");
}

TEST_F(AnimationTest, TheToolHidesAndDestroys) {
  // Shrinks from 2 to 0, switches the object off and then puts the scale back to 2, so that the
  // object has its size when it is shown again.
  AnimationTool::HideObjectWithScale(object, 0.1f, 2, 0);
  Frames(3);
  EXPECT_LT(object->GetTransform().LocalScale().x, 2);
  RunFor(0.1f);
  EXPECT_FALSE(object->IsActiveSelf());
  EXPECT_EQ(object->GetTransform().LocalScale(), (Vector3{2, 2, 1}));

  AnimationTool::DestroyObjectWithAlpha(nullptr, 0.1f);
  // The object is still off after the hide above, so the call has to switch it on before it can
  // fade.
  AnimationTool::DestroyObjectWithAlpha(object, 0.1f);
  EXPECT_TRUE(object->IsActiveSelf());
  RunFor(0.2f);
  EXPECT_FALSE(object);
}

TEST_F(AnimationTest, AWaitRunsOnTheAnimationClock) {
  EXPECT_FALSE(AnimationTool::Run(AnimationTool::Wait(0)).IsRunning());
  const RoutineHandle wait = AnimationTool::Run(AnimationTool::Wait(0.1f));
  AnimationTool::isPaused = true;
  RunFor(1);
  AnimationTool::isPaused = false;
  AnimationTool::timeScale = 0.5f;
  // The paused second counts for nothing. At half speed 0.18 seconds give 0.09 of the 0.1 awaited,
  // and 0.04 more bring it to 0.11.
  RunFor(0.18f);
  EXPECT_TRUE(wait.IsRunning());
  RunFor(0.04f);
  EXPECT_FALSE(wait.IsRunning());
}

TEST_F(AnimationTest, NamedCurvesFallBackAndStopAtADuplicate) {
  // Reading stops at the second a: the first one keeps its curve, and b is not taken in. So b
  // falls back to the simple curve, 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625, and
  // not 9.
  SceneObject& manager = Build(R"({"name": "m", "components": [{"type": "CurveManager", "curves": [
      ["a", {"keys": [[0, 7]]}], ["a", {"keys": [[0, 8]]}], ["b", {"keys": [[0, 9]]}]]}]})");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("two curves")));
  EXPECT_EQ(CurveManager::GetCurveByName("a").Evaluate(0), 7);
  EXPECT_EQ(CurveManager::GetCurveByName("b").Evaluate(0.25f), 0.15625f);
  DestroyImmediate(&manager);
  EXPECT_EQ(&CurveManager::GetCurveByName("a"), &CurveManager::simple);
}

}  // namespace
}  // namespace quarn
