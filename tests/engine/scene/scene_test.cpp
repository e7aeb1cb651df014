/*
 * Runs scene objects through their life and records what happens as text, which is then compared
 * whole. `Witness` writes its hooks into a shared journal, and `RoutineTest` notes the steps of
 * its coroutines with their frame numbers. Input, transforms and rectangles are checked directly
 * or through Lua. Much of this depends on when a change takes effect, at once or in the next
 * frame, so where the `Frames` calls stand is part of what is tested.
 */
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

std::string journal;

/// Writes each of its hooks into the journal, and lets a test act inside one.
class Witness : public Component {
 public:
  Ref<Component> partner;
  // May stay empty, as in most tests, and is then called without effect.
  Callback<void(std::string_view hook)> inHook;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void Update() override { Note("update"); }
  void AfterUpdate() override { Note("after"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  // The entry is written before the callback runs, because the callback may throw or destroy this
  // very object. Nothing of the object may be touched after it.
  void Note(std::string_view hook) {
    journal += fmt::format("{}{}.{}", journal.empty() ? "" : " ", Name(), hook);
    inHook(hook);
  }
};

}  // namespace

// Gives the type its name in JSON and Lua, and lets both set `partner`.
QUARN_DESCRIBE(Witness, Component) { type.Field("partner", &Witness::partner, Authored | Scripts); }

namespace {

class SceneTest : public EngineTest {
 protected:
  // The witnesses of an earlier test write their ends into the journal as that test's engine shuts down.
  SceneTest() { journal.clear(); }

  // The object is active from the start, so the first hooks have run by the time a caller can set
  // `inHook`.
  static Witness& NewWitness(std::string name) {
    return SceneObject::New(std::move(name)).AddComponent<Witness>();
  }
  // Empties the journal as it returns it, so a check sees the hooks since the one before.
  static std::string Journal() { return std::exchange(journal, ""); }
};

TEST_F(SceneTest, HooksComeInOrder) {
  SceneObject& root = Build(R"({"name": "a", "active": false, "components": [{"type": "Witness"}],
                                "children": [{"name": "b", "components": [{"type": "Witness"}]}]})");
  Frames();
  EXPECT_EQ(Journal(), "");
  // Activation creates the whole tree, parent first, before it enables any of it, and does so
  // without waiting for a frame. The first-frame hooks wait for the next one.
  root.SetActive(true);
  EXPECT_EQ(Journal(), "a.create b.create a.enable b.enable");
  Frames();
  EXPECT_EQ(Journal(), "a.first b.first a.update b.update a.after b.after");

  // Disabling acts at once, so `a` has no update, but `Destroy` waits for the end of the frame:
  // `b` still updates. Children are destroyed before their parent.
  root.GetComponent<Witness>()->SetEnabled(false);
  Destroy(&root);
  Frames();
  EXPECT_EQ(Journal(), "a.disable b.update b.after b.disable b.destroy a.destroy");
}

TEST_F(SceneTest, AnyHookMayDestroyItsOwnObjectAndAnErrorStopsNoOther) {
  for (std::string_view fatal : {"enable", "first", "update", "after", "disable", "destroy"}) {
    const Ref<Witness> witness = &NewWitness("w");
    witness->inHook = [fatal, object = &witness->Owner()](std::string_view hook) {
      if (hook == fatal) DestroyImmediate(object);
    };
    // Creation already enabled the witness before the callback was set. For "enable" it is
    // therefore switched off, so that the next line runs that hook again; for the others neither
    // line changes anything.
    witness->SetEnabled(fatal != "enable");
    witness->SetEnabled(true);
    Frames();
    // Sets off the "disable" and "destroy" cases, where the object is destroyed while its
    // component is already going. In the others the object is gone and the reference empty. In all
    // of them the end must be written once, with nothing after it.
    DestroyImmediate(witness);
    EXPECT_EQ(SceneObject::Find("w"), nullptr) << fatal;
    EXPECT_THAT(Journal(),
                testing::AllOf(testing::EndsWith("w.disable w.destroy"), Not(HasSubstr("destroy w."))));
  }

  NewWitness("bad").inHook = [](std::string_view hook) {
    if (hook == "update") throw Error("broken");
  };
  NewWitness("good");
  Frames();
  EXPECT_THAT(Journal(), HasSubstr("bad.update good.update"));
  EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

// The copy's `partner` has to be the copied `b`, not the first one, while the transform outside
// the copied tree stays the same object.
TEST_F(SceneTest, ACopyRefersToItsOwnPartsAndKeepsOutsideReferences) {
  Build(R"({"name": "a", "components": [{"type": "Witness", "partner": {"ref": "b", "type": "Witness"}}],
            "children": [{"name": "b", "components": [{"type": "Witness"}, {"type": "RectTransform", "sizeDelta": [3, 4]}]}]})");
  Lua(R"(
    local outside = SceneObject("outside").transform
    a:GetComponent(Witness).partner.partner = outside
    local copy = SceneObject.Instantiate(a)
    local b = copy:GetComponent(Witness).partner
    equal(b.transform.parent, copy.transform)
    equal(b.partner, outside)
    equal(b.transform.sizeDelta, Vector2(3, 4)))");
}

TEST_F(SceneTest, AReloadKeepsOnlyWhatAskedToBeKept) {
  Lua("gone = SceneObject('gone') kept = SceneObject('kept') kept:KeepAcrossScenes()");
  FrameLoop::buildScene = [] { SceneObject::New("fresh"); };
  // The reload waits for the next frame, which is why `gone` is still alive straight after it.
  FrameLoop::ReloadScene();
  Lua("assert(IsAlive(gone))");
  Frames();
  Lua("assert(not IsAlive(gone) and IsAlive(kept) and SceneObject.Find('fresh'))");
}

// The turn of 90 degrees takes +Z to +X, so the child is at 1 + 2 * 3 = 7. Passing false keeps the
// local values and true the place in the world, which is why the child comes away with the scale 2
// of its old parent.
TEST_F(SceneTest, TransformsComposeAndRefuseImpossibleTrees) {
  Lua(R"(
    local parent, child = SceneObject("p").transform, SceneObject("c").transform
    parent.position, parent.localScale, parent.localEulerAngles = Vector3(1, 0, 0), Vector3(2, 2, 2), Vector3(0, 90, 0)
    child.localPosition = Vector3(0, 0, 3)
    child:SetParent(parent, false)
    near(child.position, Vector3(7, 0, 0))
    child:SetParent(nil, true)
    near(child.localPosition, Vector3(7, 0, 0))
    near(child.localScale, Vector3(2, 2, 2))

    child.parent = parent
    fails("below itself", function() parent.parent = child end)
    fails("Transform.GetChild: index 1", function() parent:GetChild(1) end)
    fails("by itself", function() SceneObject.Destroy(child) end)
    fails("nested more than", function()
      for i = 1, 1000 do local top = SceneObject("t").transform parent.parent = top parent = top end
    end))");
}

// The bar is anchored along the panel's whole top edge, so its width is 400 - 20 = 380 and its
// height the plain 30. Its pivot is its upper left corner, which lies at -200 + 10 = -190 and 100
// - 5 = 95 from the panel's centre. Sizing the panel last shows that the bar follows.
TEST_F(SceneTest, RectsFollowTheirParents) {
  Lua(R"(
    local panel, bar = SceneObject("panel", RectTransform).transform, SceneObject("bar", RectTransform).transform
    bar:SetParent(panel, false)
    bar.anchorMin, bar.anchorMax, bar.pivot = Vector2(0, 1), Vector2(1, 1), Vector2(0, 1)
    bar.sizeDelta, bar.anchoredPosition = Vector2(-20, 30), Vector2(10, -5)
    panel.sizeDelta = Vector2(400, 200)
    equal(bar.rect, Rect(0, -30, 380, 30))
    equal(bar.localPosition, Vector3(-190, 95, 0))
    bar.localPosition = Vector3(-200, 100, 0)
    equal(bar.anchoredPosition, Vector2(0, 0)))");
}

TEST_F(SceneTest, AQuickTapIsSeenOverTwoFramesInRenderPixels) {
  Screen::SetResolution(450, 800);
  for (int tap = 1; tap <= 2; ++tap) {
    // Both events arrive before one frame, yet the press and its end are shown in two. Positions
    // are halved, as the display has twice the pixels of the 450 x 800 set here.
    Input::Post({InputEvent::Kind::Down, 3, {100, 200}});
    Input::Post({InputEvent::Kind::Up, 3, {100, 200}});
    Frames();
    ASSERT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(Input::Touches()[0].position, (Vector2{50, 100}));
    EXPECT_EQ(Input::Touches()[0].tapCount, tap);
    Frames();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  }
  Frames();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(SceneTest, AShutDownLetsGoOfHeldFingersAndEndsTheTapsInProgress) {
  Input::Post({InputEvent::Kind::Down, 0, {100, 200}});
  Input::Post({InputEvent::Kind::Down, 1, {500, 500}});
  Frames();
  Input::Post({InputEvent::Kind::Up, 0, {100, 200}});
  Frames();
  FrameLoop::Shutdown();

  // Finger 1 is not held in the next run, and a press there at once is a first tap, not a second.
  Input::Post({InputEvent::Kind::Down, 0, {100, 200}});
  Frames();
  ASSERT_EQ(Input::Touches().size(), 1U);
  EXPECT_EQ(Input::Touches()[0].fingerId, 0);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::Touches()[0].tapCount, 1);
}

class RoutineTest : public SceneTest {
 protected:
  void Note(std::string_view step) { steps += fmt::format("{}@{} ", step, Time::frameCount); }

  Routine Waits() {
    Note("start");
    co_await EndOfFrame();
    Note("end");
    co_await NextFrame();
    Note("next");
    co_await Sleep(0.1f);
    Note("slept");
    co_await Until([&] { return isOpen; });
    Note("open");
  }

  static Routine Sleep(float seconds) { co_await Seconds(seconds); }

  static Routine Fail() {
    co_await NextFrame();
    throw Error("inner");
  }

  // The inner routine is taken by value and lives in this one's frame, so it lasts as long as the
  // wait for it.
  Routine Then(Routine first) {
    co_await first;
    Note("then");
  }

  // Waits for a routine that was started on its own, through its handle, and does not own it.
  Routine AfterOther(RoutineHandle other) {
    co_await other;
    Note("joined");
  }

  // `act` may stop this routine or destroy its host. The code still runs on to its next wait, so
  // "acted" is noted, and "then" must never follow.
  Routine ActThenWait(Callback<void()> act) {
    co_await NextFrame();
    act();
    Note("acted");
    co_await Then(Sleep(0));
  }

  Witness& host = NewWitness("host");
  std::string steps;
  bool isOpen = false;
};

TEST_F(RoutineTest, WaitsEndInTheRightFramesAndObeyTheTimeScale) {
  Time::SetScale(0.5f);
  host.StartRoutine(AfterOther(host.StartRoutine(Waits())));
  Frames(20);
  isOpen = true;
  Frames();
  // The routine starts inside `StartRoutine`, at frame 0. At half speed a frame counts 0.01
  // seconds, so the sleep of 0.1 takes ten, from 2 to 12. The waiting routine goes on in the same
  // frame in which the other ends.
  EXPECT_EQ(steps, "start@0 end@1 next@2 slept@12 open@21 joined@21 ");
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrLoseItsObject) {
  // The handle is declared before it is assigned because the callback refers to it.
  RoutineHandle own;
  own = host.StartRoutine(ActThenWait([&] { own.Stop(); }));
  Frames(3);
  host.StartRoutine(Then(Sleep(0.02f)));
  // Deactivation ends the sleeping routine for good: no "then" appears after the object is active
  // again. While it is inactive a new routine does not even begin, so there is no "start" either.
  host.Owner().SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Waits()).IsRunning());
  host.Owner().SetActive(true);
  host.StartRoutine(ActThenWait([&] { DestroyImmediate(&host.Owner()); }));
  Frames(3);
  EXPECT_EQ(steps, "acted@1 acted@4 ");
}

// The error passes from the inner routine through the one that waits for it, which ends without
// its "then".
TEST_F(RoutineTest, AnErrorEndsTheWholeChainAndIsLoggedOnce) {
  const RoutineHandle chain = host.StartRoutine(Then(Fail()));
  Frames(2);
  EXPECT_FALSE(chain.IsRunning());
  EXPECT_EQ(steps, "");
  EXPECT_THAT(TakeErrors(), ElementsAre("inner"));
}

}  // namespace
}  // namespace quarn
