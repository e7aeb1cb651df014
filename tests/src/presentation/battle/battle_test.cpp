/*
 * Sets up three units from one inactive knight template and drives them from Lua, checking where
 * they stand, which action runs, which effects hang below them and when attacks finish. An attack
 * waits its delays, plays or flies its effects and then calls `finished`, which notes the target's
 * index and the time. Tests compare these notes, and count children to see that effects were
 * removed. The remaining tests cover flight paths, the camera and the hero viewer, partly on the
 * same units.
 */
#include <random>

#include "engine/render/shader.h"
#include "engine/ui/controls/button.h"
#include "src/core/sington_mng.h"
#include "src/presentation/audio/audio_manager.h"
#include "src/presentation/battle/battle_role.h"
#include "tests/support/packed_game.h"
#include "tests/support/sound_test.h"

namespace quarn {
namespace {

/// Every clip is 0.1 s long, so most actions take 0.2 s. A shot flies 10 units a second, and a spark is done
/// after 0.1 s. `Attack` shoots, `Spec01` strikes, and the other attacks are authored wrongly or not at all.
class BattleTest : public SoundTest {
 protected:
  BattleTest() {
    AddAssets(
        {{"clip.json", R"({"type": "AnimationClip", "length": 0.1})"},
         {"skin.json", R"({"type": "Material", "shader": "Unlit/Transparent"})"},
         {"shot.json",
          R"({"components": [{"type": "EffectInfo", "showType": "FlyLine", "isAtkEffect": true, "flySpeed": 10}],
                                 "children": [{"name": "tip"}]})"},
         {"swing.json",
          R"({"components": [{"type": "EffectInfo", "isAtkEffect": true, "activeTime": 0.29, "destroyHold": 1}]})"},
         {"spark.json",
          R"({"components": [{"type": "EffectInfo", "activeTime": 0.09, "destroyHold": 0.2}]})"}});
    // The template holds its faults on purpose. "never" has weight 0 and must not be drawn, the
    // child "broken" names a sound without weights, and `Skill` has no effects at all. That child
    // also means that a unit without effects has a child count of 1.
    Build(R"({"name": "knight", "active": false, "components": [
      {"type": "BattleRole", "heroAnim": {"ref": ""}, "heroEffect": {"ref": ""}, "roleAudio": {"ref": ""}},
      {"type": "Animation", "clips": {"attack": {"asset": "clip"}, "stand01": {"asset": "clip"}, "win": {"asset": "clip"},
                                      "die": {"asset": "clip"}}},
      {"type": "RoleAnimation", "anim": {"ref": ""}, "action": "Stand"},
      {"type": "SkinnedMeshRenderer", "sharedMaterials": [{"asset": "skin"}]},
      {"type": "AudioEntity", "audioNames": ["never", "cry"], "weights": [0, 2], "allWeight": 2},
      {"type": "RoleAudio", "dieAudio": {"audios": {"ref": ""}, "delay": 0.1}, "hitAudio": {"audios": {"ref": "broken"}}},
      {"type": "RoleEffect",
       "attackEffect": {"shotEffects": [{"asset": "shot"}], "atkHitEffects": [{"asset": "spark"}],
                        "startDelay": 0.19, "batterDelay": 0.5, "shotDelay": 0.1},
       "spec01Effect": {"atkEffects": [{"asset": "swing"}]},
       "spec02Effect": {"shotEffects": [{"asset": "shot"}], "delayType": "UnNormal", "batterDelays": [0, 1], "batterIndex": [1]}}],
      "children": [{"name": "broken", "components": [{"type": "AudioEntity", "audioNames": ["cry"]}]}]})");
    // Units `b` and `c` both stand 10 from `a`, so a shot flies 1 s to either. `finished` notes
    // tenths of a second, such as "0@13" for target 0 at 1.3 s; the added 0.01 keeps a time just
    // below 1.3 from being cut to 12.
    Lua(R"(
      Action = MapRoleActionType
      function unit(x, z)
        local object = SceneObject.Instantiate(knight)
        object:SetActive(true)
        object.transform.position = Vector3(x, 0, z)
        return object:GetComponent(BattleRole)
      end
      a, b, c = unit(0, 0), unit(0, 10), unit(10, 0)
      finishes = {}
      function finished(index) finishes[#finishes + 1] = index .. "@" .. math.floor(Time.time * 10 + 0.01) end)");
  }
};

TEST_F(BattleTest, FormationSlotsWidenTowardTheBack) {
  // Slots stand three to a row, with rows 6 apart. The side distance is 4 in the second row and
  // changes by a factor of 1.3 per row: 4 / 1.3 = 3.077 in front and 4 x 1.3 = 5.2 in the third.
  // An index far out of range still gives a position. For side 1 the unit faces -z, so the row
  // behind a leader at z 0 is at z 6.
  Lua(R"(
    for index, slot in pairs({[0] = {-3.077, 0}, [3] = {-4, -6}, [4] = {0, -6}, [8] = {5.2, -12}, [100] = {-3.077, -6}}) do
      near(BattleRole.GetGroupInnerPos(Vector3(0, 0, 0), index, Vector3(0, 0, 1), 1), Vector3(slot[1], 0, slot[2]))
    end
    a:SetCell(6)
    a:SetLeader3DPosition(Vector3(1, 0, 0), 1)
    near(a.transform.position, Vector3(-3, 0, 6))
    near(a.transform.forward, Vector3(0, 0, -1)))");
}

// A second `InitRoleInfo` must reuse the anchor, hence the child count of 1. `Set3DPosition` moves
// the anchor at once, while a plain change of the transform is picked up in the next frame.
TEST_F(BattleTest, TheInfoAnchorStaysOverTheModelOnTheUiCamerasPlane) {
  // The battle camera looks along z from 10 away with a field of 90 degrees, so at the model it sees 20 high
  // and 20 x 900 / 1600 = 11.25 wide: (2.25, 3, 0) is at (0.7, 0.65) of its view. The interface camera sees
  // 900 x 1600 around (0, 0), which puts that point at (180, 240); under a root at x 100 scaled by 2 that is
  // (40, 120). The mirrored point lands at (-180, -240), that is (-140, -120).
  Lua(R"(
    eye = SceneObject("eye"):AddComponent(Camera)
    eye.fieldOfView, eye.transform.position = 90, Vector3(0, 0, -10)
    uiEye = SceneObject("uiEye"):AddComponent(Camera)
    uiEye.orthographic, uiEye.orthographicSize, uiEye.transform.position = true, 800, Vector3(0, 0, -50)
    uiroot = SceneObject("uiroot")
    uiroot.transform.position, uiroot.transform.localScale = Vector3(100, 0, 0), Vector3(2, 2, 2)
    a:InitRoleInfo(eye, uiEye, uiroot.transform)
    a:InitRoleInfo(eye, uiEye, uiroot.transform)
    anchor = a.roleInfoPrefab
    equal({anchor.object.name, anchor.parent == uiroot.transform, uiroot.transform.childCount},
          {"role_info", true, 1})
    assert(anchor.object:GetComponent(RectTransform))
    near(anchor.localScale, Vector3(1, 1, 1))
    a:Set3DPosition(Vector3(2.25, 3, 0))
    near(anchor.localPosition, Vector3(40, 120, 0), 0.01)
    a.transform.position = Vector3(-2.25, -3, 0))");
  Frames();
  // The anchor hangs below the interface root and not below the unit, so it would outlive the unit
  // unless `Destroy` removed it as well.
  Lua("near(anchor.localPosition, Vector3(-140, -120, 0), 0.01) a:Destroy()");
  Frames();
  Lua("equal({IsAlive(anchor), IsAlive(a)}, {false, false})");
}

TEST_F(BattleTest, AUnitRunsToItsDistanceAndStepsAsideForAnAttacker) {
  Frames();
  // `RunTo` moves one step per call and returns true on arrival. With `c` in the way and an angle
  // of 90, the unit ends 8 to the side of `b`, at (-8, 0, 10), not in front of it. The limit of
  // 500 turns a unit that does not arrive into a failed comparison, not an endless loop.
  Lua(R"(
    a:SetRow(1)
    local steps = 1
    while not a:RunTo(b, nil, 0) do steps = steps + 1 end
    equal({steps, a:NeedRunRole(b), a:RunToPoint(Vector3(0, 0, 2.05))}, {10, false, false})
    c.transform.position = Vector3(0, 0, 5)
    for i = 1, 500 do if a:RunTo(b, c, 90) then break end end
    near(a.transform.position, Vector3(-8, 0, 10), 0.1))");
}

TEST_F(BattleTest, ActionsReturnToStandingExceptDeathWhichDissolves) {
  // Attack hands back a running routine that leads to standing again, while Win hands back nothing
  // and stays.
  Lua(R"(returning = a:PlayAnim(Action.Attack)
         assert(returning.isRunning and not b:PlayAnim(Action.Win))
         near(a:GetAnimFinishTime(), 0.2)
         c:PlayAnim(Action.Die) c:Clear() a:Pause())");
  // This is longer than the 0.2 s of an action, so `a` would be standing by now if the pause did
  // not hold it.
  RunFor(0.3f);
  const Material& material = *Eval<BattleRole*>("c")->Render()->OwnMaterial();
  EXPECT_EQ(material.GetShader()->Name(), "ZQ/Hero/hero_battle_dissolve");
  EXPECT_GT(material.GetFloat("_Amount"), 0.5f);
  Lua("equal(a.heroAnim.type, Action.Attack) a:Play()");
  RunFor(0.3f);
  // A trailing nil leaves no trace in a Lua table, so the expected list of two also says that
  // `PlayAnim` on a dead unit returns nothing.
  Lua(R"(equal({a.heroAnim.type, b.heroAnim.type, c.heroAnim.type}, {Action.Stand, Action.Win, Action.Die})
         equal({returning.isRunning, c.object.activeSelf, c:PlayAnim(Action.Attack)}, {false, false}))");
}

TEST_F(BattleTest, ShotsAndBlowsKeepTheirRhythm) {
  // The start delay of 0.19 ends with the frame at 0.2. The second target follows 0.1 later and
  // the second round 0.5 later.
  Lua("a:PlayAtkEffect(Action.Attack, {b, c}, finished, 2)");
  RunFor(2.5f);
  // Delays of 0.2, 0.3, 0.7 and 0.8, a flight of 1 and a spark of 0.1.
  Lua(R"(equal(finishes, {"0@13", "1@14", "0@18", "1@19"})
         finishes = {}
         a:PlayAtkEffect(Action.Spec01, {b}, finished, 2)
         a:PlayAtkEffect(Action.Skill, {b, c}, finished, 1))");
  RunFor(1.5f);
  // `Skill` has no effects, so its two targets finish at once, at 2.5 s. Both rounds of `Spec01`
  // hit the same target after 0.29 s, noted as 2.8. The child count of 2 is one "broken" per unit,
  // so the swings are gone.
  Lua("equal(finishes, {'0@25', '1@25', '0@28', '0@28'}) equal(a.transform.childCount + "
      "b.transform.childCount, 2)");
}

TEST_F(BattleTest, WronglyAuthoredAttacksAndSoundsNameTheirTemplateAndPlayNothing) {
  // Both calls must fail before they change anything: the unit still stands and has gained no
  // effect.
  Lua(R"(
    fails("template knight", function() a:PlayAtkEffect(Action.Spec02, {b}, finished, 1) end)
    a:SetPlayAudio(true)
    fails("template knight", function() a:PlayAnim(Action.Hit) end)
    equal({a.heroAnim.type, a.transform.childCount}, {Action.Stand, 1}))");
}

TEST_F(BattleTest, EveryFinishComesWhateverHappensToTheUnits) {
  // A fixed seed gives the same rounds on every run, so a failing round number can be repeated.
  std::mt19937 random(3);
  const char* mishaps[] = {"{}.object:SetActive(false)", "{}:Destroy()",
                           "SceneObject.DestroyImmediate({}.object)", "{}:Clear()"};
  for (int round = 0; round < 40; ++round) {
    Lua("a, b, finishes = unit(0, 0), unit(0, 5), {} a:PlayAtkEffect(Action.Attack, {b}, finished, 2)");
    // The mishap strikes at a varying frame, so that it can hit the delay, the flight or the
    // spark.
    Frames(static_cast<int>(random() % 70));
    Lua(fmt::format(fmt::runtime(mishaps[round % 4]), random() % 2 ? "a" : "b"));
    RunFor(2);
    // One target in two rounds makes two finishes, no more and no fewer, even if the attacker or
    // the target is gone.
    EXPECT_EQ(Eval<int>("#finishes"), 2) << round;
  }
  Lua("finishes = {} c:PlayAtkEffect(Action.Attack, {unit(0, 0)}, finished, 1)");
  // Once the singletons are destroyed the rule ends, and an attack under way must not call back.
  SingtonMng::Destroy();
  RunFor(2);
  Lua("equal(finishes, {})");
}

TEST_F(BattleTest, APauseHidesAndHoldsTheEffectsOnAUnit) {
  Build(
      R"({"name": "glow", "active": false, "components": [{"type": "EffectInfo", "activeTime": 0.6, "destroyHold": 9}],
            "children": [{"components": [{"type": "ParticleSystem"}]}]})");
  Lua(R"(
    a:PlayAtkEffect(Action.Attack, {b}, finished, 1)
    EffectManager.Instance:PlayEffect(glow:GetComponent(EffectInfo), b, a, function() glowed = true end)
    shot, sparks = a.transform:GetChild(1), glow.transform:GetChild(0):GetComponent(ParticleSystem))");
  // The shot left at 0.2 s and has flown about 3 of its 10 units, and "glow" is 0.1 s short of its
  // 0.6 s.
  RunFor(0.5f);
  Lua("a:Pause() heldAt = shot.position near(sparks.time, 0.5) assert(heldAt.z > 1)");
  RunFor(2);
  // `ResumeAtkEffect` lets "glow" go on but leaves the shot where it is; the shot waits for
  // `Play`.
  Lua(R"(equal({shot.position, shot:GetChild(0).object.activeSelf, sparks.object.activeSelf, glowed}, {heldAt, false, false})
         a:ResumeAtkEffect())");
  RunFor(0.2f);
  Lua("equal({shot.position, glowed}, {heldAt, true}) near(sparks.time, 0.7) a:Play()");
  // The shot needs about 0.7 s for the rest of its way and 0.1 s for the spark, so the finish
  // falls within this second.
  RunFor(1);
  Lua("equal(#finishes, 1)");
}

TEST_F(BattleTest, ACentredEffectStandsInTheFormationAndNeedsATarget) {
  Build(R"({"name": "storm", "active": false, "components": [
            {"type": "EffectInfo", "showType": "Center", "isAtkEffect": true, "destroyHold": 0.3}]})");
  // `ipairs` stops at a nil, so false stands in for the missing target and is turned into nil in
  // the call. The effect without a target finishes at once, as "2@0", and adds no child.
  Lua(R"(
    a.centerPos, a.initDir, a.object.layer = Vector3(3, 0, 4), Vector3(1, 0, 0), 5
    for index, target in ipairs({b, false}) do
      EffectManager.Instance:PlayEffects({storm:GetComponent(EffectInfo)}, a, target or nil, function() finished(index) end)
    end)");
  RunFor(0.1f);
  Lua(R"(local played = a.transform:GetChild(1)
         near(played.position, a.centerPos)
         near(played.forward, a.initDir)
         equal({played.object.layer, a.transform.childCount, finishes}, {5, 2, {"2@0"}}))");
  // With no active time set, the finish comes when the hold of 0.3 s runs out.
  RunFor(0.3f);
  Lua("equal({a.transform.childCount, finishes[2]}, {1, '1@3'})");
}

TEST_F(BattleTest, EffectsPlayedByNameFollowTheirAttachPointAndLeaveNothing) {
  InstallGame({{"assets/buff.json", R"({"name": "buff", "children": [
      {"components": [{"type": "EffectInfo", "putSection": "Head", "followPosition": true, "destroyHold": 1}]},
      {"components": [{"type": "EffectInfo", "destroyHold": 1}]}]})"}});
  Lua(R"(b.headPoint = b.transform:GetChild(0)
         EffectManager.Instance:PlayByName("buff", b)
         EffectManager.Instance:PlayByName("lost", b))");
  // The effects may take some frames to load. Three children are "broken" and the two effects.
  RunUntil("b.transform.childCount == 3");
  Lua("b.headPoint.localPosition = Vector3(0, 2, 0)");
  Frames();
  // Only the effect with `followPosition` moves up with the head point; the other stays at the
  // unit's origin.
  Lua(R"(near(b.transform:GetChild(1).position, Vector3(0, 2, 10))
         near(b.transform:GetChild(2).position, Vector3(0, 0, 10)))");
  RunFor(1.1f);
  Lua("equal(b.transform.childCount, 1)");
  // The object that held both effects must not be left behind at the top of the scene once they
  // have moved to the unit.
  for (const SceneObject* root : SceneObject::Roots())
    EXPECT_THAT(root->name, testing::Not(HasSubstr("buff")));
  EXPECT_THAT(TakeErrors(), testing::Contains("can not find effect lost"));
}

TEST_F(BattleTest, PlayAtStopsAtAnEffectThatFlies) {
  Build(R"({"name": "volley", "children": [{"components": [{"type": "EffectInfo", "showType": "FlyLine"}]},
                                           {"components": [{"type": "EffectInfo"}]}]})");
  // The flying effect comes first and ends the call, so the plain one after it is not played
  // either and both stay below "volley".
  Lua("EffectManager.Instance:PlayAt(volley, a) equal({volley.transform.childCount, a.transform.childCount}, "
      "{2, 1})");
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Use Play instead when showType != Normal"));
}

TEST_F(BattleTest, AnArcReachesItsFullHeightAtTwentyEightUnits) {
  // Below 28 units the height shrinks with the distance, 6 x 14 / 28 = 3, and beyond that it stays
  // at the full 6.
  for (const auto& [distance, height] : {std::pair(14.0f, 3.0f), {56, 6}}) {
    const auto path =
        EffectFlyLogicHelper::GetFlyRoad(EffectShowType::FlyParabola, {}, {distance, 0, 0}, 6, 0.5f, 0, 0);
    EXPECT_EQ(path->Points()[1], (Vector3{distance / 2, height, 0}));
  }
  // Equal ends leave no way to fly, so there is no path.
  EXPECT_FALSE(EffectFlyLogicHelper::GetFlyRoad(EffectShowType::FlyLine, kUp, kUp, 0, 0, 0, 0));
}

TEST_F(BattleTest, AnActionsSoundComesAfterItsDelay) {
  AddAssets({{"cry.wav", SteadyWav(1, 0.5f, 0.5f)}});
  Build(
      R"({"name": "audio", "components": [{"type": "AudioVolumeController"}, {"type": "AudioManager", "avController": {"ref": ""}}, {"type": "AudioClipPrefab", "audioClips": [{"asset": "cry"}]}]})");
  // The death sound is set to a delay of 0.1 s: silence at first, then the clip at 0.5 on both
  // sides.
  Lua("AudioManager.instance:AddClips(audio) a:SetPlayAudio(true) a:PlayAnim(Action.Die)");
  EXPECT_TRUE(Hears(0, 0));
  RunFor(0.2f);
  EXPECT_TRUE(Hears(0.5f, 0.5f));
  // Turning the sound off also ends one that is playing; the clip would last 1 s.
  Lua("a:SetPlayAudio(false)");
  Frames(2);
  EXPECT_TRUE(Hears(0, 0));
}

TEST_F(BattleTest, AHookedUnitFollowsItsPathAndCatchesUp) {
  Frames();
  // A piece of length 0 is left out, so 2 of the 3 remain. Time runs by length across them: 0.5 of
  // 10 is 5, which lies 1 into the second piece, and 1.5 is held at the end. On the path of 100,
  // `AdjustBezier(0.1, 1)` lets the unit gain only 2 of the 80 units to its new place, while with
  // 0 it gets to 90 at once. The offset keeps it at height 1.
  Lua(R"(
    local function x(value) return Vector3(value, 0, 0) end
    local group = BezierGroup()
    equal(group:GetPointAtTime(0.5), x(0))
    for _, ends in ipairs({{0, 4}, {4, 4}, {4, 10}}) do group:AddBezier(Bezier(x(ends[1]), x(ends[2]))) end
    group:CalLenth()
    equal({#group.beziers, group.length, group:GetPointAtTime(1.5)}, {2, 10, x(10)})
    near(group:GetPointAtTime(0.5), x(5))
    equal(Bezier(x(0), Vector3(1, 1, 0), x(2)):GetDir(1), x(0))

    local hook = a.object:AddComponent(HookRole)
    hook:SetBezier(Bezier(x(0), x(100)), Vector3(0, 1, 0))
    hook:UpdateBezier(0.1)
    near(a.transform.forward, x(1))
    hook:AdjustBezier(0.1, 1)
    hook:UpdateBezier(0.9)
    near(a.transform.position, Vector3(12, 1, 0))
    hook:AdjustBezier(0, 1)
    hook:UpdateBezier(0.9)
    near(a.transform.position, Vector3(90, 1, 0)))");
}

TEST_F(BattleTest, TheCameraFramesTheLivingAndGlidesWhenLoosened) {
  // `c` is destroyed before the first frame and its far position must not count. The middle of `a`
  // and `b` is (0, 5, 5), and the offset adds 2 and 1 but not its x of 3, giving (0, 7, 6).
  Lua(R"(
    focus = SceneObject("camera"):AddComponent(AutoFocusCamera)
    b.transform.position, c.transform.position, focus.offset = Vector3(0, 10, 10), Vector3(0, 99, 99), Vector3(3, 2, 1)
    for _, role in ipairs({a, b, c}) do focus:SetObj(role.object) end
    SceneObject.DestroyImmediate(c.object))");
  Frames();
  // The new goal is z 5 + 41 = 46. While loosened, the camera covers only 1 of the 40 units in
  // this frame; after `StopTween` it still gets all the way there.
  Lua("equal(focus.transform.position, Vector3(0, 7, 6)) focus:StartTween() focus.offset = Vector3(0, 2, "
      "41)");
  Frames();
  Lua("near(focus.transform.position.z, 7) focus:StopTween()");
  RunFor(2.1f);
  Lua("equal(focus.transform.position.z, 46)");
}

TEST_F(BattleTest, TheViewerCyclesThroughTheHerosOwnActions) {
  SceneObject& viewer =
      Build(R"({"name": "window", "components": [{"type": "TButton"}, {"type": "Hero3DViewer"}]})");
  Lua(R"(viewer = window:GetComponent(Hero3DViewer)
         viewer:SetGray(true)
         viewer:AddHero(a.object)
         equal({a.heroAnim.type, a.render.sortingOrder, a.transform.localScale.x}, {Action.Win, 300, 80}))");
  RunFor(5);
  Lua("equal(a.heroAnim.type, Action.Stand)");
  // An action takes 0.2 s, so the attack seen here began no more than that long ago. A later wait
  // or a shorter clip would miss it.
  RunFor(0.34f);
  Lua("equal(a.heroAnim.type, Action.Attack)");
  RunFor(0.5f);
  viewer.GetComponent<Button>()->onClick();
  Lua("equal(a.heroAnim.type, Action.Win)");

  const auto isGray = [&](const char* role) {
    return Eval<BattleRole*>(role)->Render()->OwnMaterial()->IsKeywordEnabled("_GRAY");
  };
  // Gray set while no hero was shown has not reached `a`. Set while one is shown, it carries over
  // to the next hero. `c` stays coloured because each unit has a material of its own, although all
  // come from one skin.
  EXPECT_FALSE(isGray("a"));
  Lua("viewer:SetGray(true) viewer:RemoveHero() viewer:AddHero(b.object)");
  EXPECT_TRUE(isGray("b"));
  EXPECT_FALSE(isGray("c"));
}

}  // namespace
}  // namespace quarn
