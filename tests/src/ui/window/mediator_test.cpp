/*
 * Exercises Mediator on a window with a 0.2 s scale tween and a 0.4 s alpha tween, both listed for
 * opening and just the scale for closing. The fixture builds the window switched off and gives Lua
 * `m`, `calls` and `note`. Callbacks made by `note` record their label and whether the window was
 * active, so one list shows order, count and state.
 */
#include "src/ui/window/mediator.h"

#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class MediatorTest : public EngineTest {
 protected:
  MediatorTest() {
    window = &Build(R"({"name": "w", "active": false, "components": [
        {"type": "Mediator"}, {"type": "ScaleAnimation", "duration": 0.2}, {"type": "AlphaAnimation", "duration": 0.4},
        {"type": "MediatorOpenAnim",
         "monos": [{"ref": ""}, {"ref": "", "type": "AlphaAnimation"}, {"ref": "", "type": "ScaleAnimation"}]},
        {"type": "MediatorCloseAnim", "monos": [{"ref": "", "type": "ScaleAnimation"}]}]})");
    Lua(R"(m, calls = w:GetComponent(Mediator), {}
           function note(what) return function() calls[#calls + 1] = what .. (w.activeSelf and " on" or " off") end end)");
  }

  Ref<SceneObject> window;
};

TEST_F(MediatorTest, OpensForTheLongestTweenAndClosesBackwards) {
  Lua("m:Open(note 'opened') equal(w.transform.localScale.x, 0.5)");
  // 0.38 s is 19 steps of 0.02 s: the scale has ended at 0.2 s, but the alpha still holds the
  // callback back until the 20th step.
  RunFor(0.38f);
  Lua("equal(calls, {}) equal(w.transform.localScale.x, 1)");
  Frames();
  Lua("equal(calls, {'opened on'}) m:Close(note 'closed')");
  RunFor(0.2f);
  Lua("equal(calls, {'opened on', 'closed on'}) assert(not w.activeSelf and w.transform.localScale.x < 0.6)");
}

TEST_F(MediatorTest, TheLastCallWins) {
  // Dispose replaces the pending Open before a frame has run, and the second Open replaces
  // Dispose, so neither earlier callback is heard.
  Lua("m:Open(note 'first') m:Dispose(note 'disposed')");
  Frames(3);
  Lua("m:Open(note 'second')");
  RunFor(1);
  Lua("equal(calls, {'second on'}) assert(w.activeSelf)");
}

TEST_F(MediatorTest, CompletesAtOnceWhenSwitchedOffOrWithoutPlayers) {
  Lua(R"(m:Open() w:SetActive(false)
         m:Close(note 'closed') m:Dispose(note 'disposed')
         plain = SceneObject("plain"):AddComponent(Mediator)
         plain:Open(note 'a') plain:Close(note 'b')
         assert(not plain.object.activeSelf)
         equal(calls, {'closed off', 'disposed off', 'a off', 'b off'}))");
  // `calls` was already full before a frame ran; these frames let the disposal finish and show
  // that no callback comes twice.
  RunFor(1);
  Lua("assert(not IsAlive(w)) equal(#calls, 4)");
}

TEST_F(MediatorTest, TheCallbackMayDestroyTheWindow) {
  Mediator& mediator = *window->GetComponent<Mediator>();
  mediator.Open(nullptr);
  mediator.Close([this] { DestroyImmediate(window); });
  RunFor(1);
  EXPECT_FALSE(window);
}

}  // namespace
}  // namespace quarn
