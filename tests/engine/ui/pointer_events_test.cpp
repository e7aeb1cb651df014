/*
 * Follows pointer events from simulated touches to the handlers that receive them. A `PointerSpy`
 * on a pad notes each event and then runs the script handler that a test stored in `on` under the
 * event's name; a button inside the pad notes its clicks. Tests compare the noted sequence, also
 * when a handler fails, switches things off or destroys the scene in the middle of a press.
 */
#include "engine/scene/frame_loop.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/touch_test.h"

namespace quarn {

/// Hands the name of every pointer event to a script.
class PointerSpy : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // The event is passed by value, so a handler may keep it after the call, as the drag test does
  // with `last`.
  Callback<void(std::string, PointerEventData)> report;

  void OnPointerEnter(const PointerEventData& event) override { report("enter", event); }
  void OnPointerExit(const PointerEventData& event) override { report("exit", event); }
  void OnPointerDown(const PointerEventData& event) override { report("down", event); }
  void OnPointerUp(const PointerEventData& event) override { report("up", event); }
  void OnPointerClick(const PointerEventData& event) override { report("click", event); }
  void OnBeginDrag(const PointerEventData& event) override { report("begin", event); }
  void OnDrag(const PointerEventData& event) override { report("drag", event); }
  void OnEndDrag(const PointerEventData& event) override { report("end", event); }
};

QUARN_DESCRIBE(PointerSpy, Component) { type.Field("report", &PointerSpy::report, Scripts); }

namespace {

// The pad covers 100 to 400 both ways and the button its upper right part, 300 to 400.
constexpr Vector2 kOnPad{150, 150};
constexpr Vector2 kAlsoOnPad{250, 150};
constexpr Vector2 kOnButton{350, 350};
constexpr Vector2 kOutside{700, 150};

class PointerEvents : public TouchTest {
 protected:
  PointerEvents() {
    BuildScreen(Box("pad", {100, 100, 300, 300}, R"({"type": "Image"}, {"type": "PointerSpy"})",
                    Box("button", {200, 200, 100, 100}, R"({"type": "Image"}, {"type": "Button"})")));
    // `on` is looked up at each event, so tests can set handlers at any time, even though the
    // table is created after the function. The name is noted before the handler runs, so it is
    // recorded even if the handler then throws.
    Lua(R"(spy = pad:GetComponent(PointerSpy)
           spy.report = function(name, event)
             note(name)()
             if on[name] then on[name](event) end
           end
           on = {}
           button:GetComponent(Button).onClick:AddListener(note "button"))");
  }
};

TEST_F(PointerEvents, APressBringsItsEventsInOrder) {
  // A move of 9 stays under the drag threshold and remains a plain click.
  Drag(kOnPad, kOnPad + Vector2{9, 0});
  EXPECT_EQ(TakeNotes(), "enter down up click exit");
  // A drag that ends on the object it began on still clicks, between "up" and "end".
  Drag(kOnPad, kAlsoOnPad);
  EXPECT_EQ(TakeNotes(), "enter down begin drag drag up click end exit");

  Lua("on.drag = function(event) last = event end");
  Drag(kOnPad, kOutside);
  EXPECT_EQ(TakeNotes(), "enter down exit begin drag drag up end");
  // `Drag` moves in two equal steps, hence two "drag" notes and a last delta of 550 / 2 = 275.
  Lua("near(last.position, Vector2(700, 150)); near(last.delta, Vector2(275, 0)); near(last.pressPosition, "
      "Vector2(150, 150))");
}

TEST_F(PointerEvents, AButtonKeepsItsPressUntilItsParentIsDragged) {
  Click(kOnButton);
  // The pad is entered along with its child, but the button takes the press, so the pad sees no
  // down, up or click.
  EXPECT_EQ(TakeNotes(), "enter button exit");
  // The button does not handle drags, so the drag goes to the pad and takes the press from the
  // button: no "button", although the finger lifts over it.
  Drag(kOnButton, kOnButton + Vector2{30, 0});
  EXPECT_EQ(TakeNotes(), "enter begin drag drag end exit");
}

TEST_F(PointerEvents, FingersAreFollowedApart) {
  Press(kOnPad, 0);
  Press(kOnButton, 1);
  TakeNotes();
  Release(kOnButton, 1);
  // A cancelled touch ends with "exit up" and no "click", and lifting the other finger before it
  // left this press alone.
  Input::Post({.kind = InputEvent::Kind::Cancel, .finger = 0, .position = kOnPad});
  Frames();
  EXPECT_EQ(TakeNotes(), "button exit exit up");
}

TEST_F(PointerEvents, TheForemostGraphicThatAcceptsThePointIsHit) {
  // The ray is cast anew on each call, without a frame in between, so a change must take effect at
  // once. Each step undoes the one before, so that only one reason hides the button at a time.
  const auto hit = [] { return EventSystem::Raycast(kOnButton).object->name; };
  EXPECT_EQ(hit(), "button");
  Lua("button:GetComponent(Image).raycastTarget = false");
  EXPECT_EQ(hit(), "pad");
  Lua("button:GetComponent(Image).raycastTarget = true; button:AddComponent(CanvasGroup).blocksRaycasts = "
      "false");
  EXPECT_EQ(hit(), "pad");
  Lua(R"(button:GetComponent(CanvasGroup).blocksRaycasts = true
         local canvas = button:AddComponent(Canvas)
         canvas.overrideSorting = true
         canvas.sortingOrder = -1)");
  EXPECT_EQ(hit(), "pad");
}

TEST_F(PointerEvents, SwitchingOffCancelsPressesAndTakesNoMore) {
  Press(kOnPad);
  MoveTo(kAlsoOnPad);
  TakeNotes();
  // Switching off in the middle of a drag closes it with "exit up end" but no "click", so a
  // handler is not left waiting for an end. The release afterwards adds nothing.
  Lua("EventSystem.current.enabled = false");
  Release(kAlsoOnPad);
  EXPECT_EQ(TakeNotes(), "exit up end");

  // This press begins while the system is off. Switching on before the release must not pick it up
  // halfway.
  Press(kOnButton);
  Lua("EventSystem.current.enabled = true");
  Release(kOnButton);
  EXPECT_EQ(TakeNotes(), "");

  EventSystem::Current().SetEnabled(false);
  // After a reload the current event system is active again, even though the one before it was
  // switched off.
  FrameLoop::ReloadScene();
  Frames();
  EXPECT_TRUE(EventSystem::Current().IsActiveAndEnabled());
}

TEST_F(PointerEvents, ScriptsLockTheInput) {
  // Closing does not count: one OpenInput undoes two CloseInput calls. The notes come from the
  // second click alone.
  Lua("LuaHelper.CloseInput(); LuaHelper.CloseInput()");
  Click(kOnButton);
  Lua("LuaHelper.OpenInput()");
  Click(kOnButton);
  EXPECT_EQ(TakeNotes(), "enter button exit");
}

TEST_F(PointerEvents, ACameraCanvasIsHitThroughItsCamera) {
  Lua(R"(eye = SceneObject("eye"):AddComponent(Camera)
         eye.transform.localEulerAngles = Vector3(20, 70, 0)
         local canvas = screen:GetComponent(Canvas)
         canvas.renderMode, canvas.worldCamera = RenderMode.ScreenSpaceCamera, eye
         on.down = function(event) assert(event.pressEventCamera == eye) end)");
  Frames();
  // The pad's left edge is at 100, so the first click misses by 2 pixels and notes nothing, while
  // the second hits.
  Click({98, 102});
  Click({102, 102});
  EXPECT_EQ(TakeNotes(), "enter down up click exit");
}

// A script that sets a handler, and the notes expected from one drag across the pad with it.
struct Interruption {
  const char* script;
  const char* events;
};

class InterruptedPress : public PointerEvents, public testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedPress, EndsQuietly) {
  Lua(GetParam().script);
  // The same drag gives "enter down begin drag drag up click end exit" when nothing interferes.
  // Destroying or disabling the receiver ends the sequence right there. Moving the pad out of the
  // canvas only means it is no longer hit: it is exited and gets no click, but the drag goes on to
  // its end.
  Drag(kOnPad, kAlsoOnPad);
  EXPECT_EQ(TakeNotes(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, InterruptedPress,
    testing::Values(Interruption{"on.down = function() SceneObject.Destroy(screen) end", "enter down"},
                    Interruption{"on.begin = function() pad:SetActive(false) end", "enter down begin"},
                    Interruption{"on.up = function() spy.enabled = false end",
                                 "enter down begin drag drag up"},
                    Interruption{"on.down = function() pad.transform:SetParent(nil, true) end",
                                 "enter down exit begin drag drag up end"}));

TEST_F(PointerEvents, AHandlerMayFailOrDestroyEverythingAtOnce) {
  // The error is logged once, and "click" and "exit" still follow.
  Lua("on.up = function() error('broken') end");
  Click(kOnPad);
  EXPECT_EQ(TakeNotes(), "enter down up click exit");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));

  // This replaces the script function, so nothing is noted from here on. DestroyImmediate does not
  // wait for the end of the frame: the spy, the callback it holds and the event system all go
  // while the event is still being delivered, and the rest of the drag has to cope with that.
  Eval<PointerSpy*>("spy")->report = [](const std::string& name, const PointerEventData&) {
    if (name != "begin") return;
    DestroyImmediate(SceneObject::Find("screen"));
    DestroyImmediate(&EventSystem::Current().Owner());
  };
  Drag(kOnPad, kAlsoOnPad);
  Lua("assert(not IsAlive(pad))");
}

}  // namespace
}  // namespace quarn
