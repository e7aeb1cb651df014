/*
 * Checks components that react to touches: holds, drags, idle timers, hit areas and a slider with
 * buttons and a text field. The tests build a screen, hook Lua callbacks made by note to the
 * events, send touches, and compare the joined text from TakeNotes. TakeNotes also empties the
 * list, so a check sees just what happened since the one before.
 */
#include "engine/ui/events/event_system.h"
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

using PointerBehaviours = TouchTest;

TEST_F(PointerBehaviours, AHoldRepeats) {
  BuildScreen(Box(
      "plus", {0, 0, 100, 100},
      R"({"type": "Image"}, {"type": "Button"}, {"type": "PointerHandler", "longClickButton": {"ref": "plus"}})"));
  Lua(R"(handler = plus:GetComponent(PointerHandler)
         handler.onLongClick = PointerHandler.OnLongClickEvent()
         handler.onLongClick:AddListener(note 'step')
         handler.onLongClickCancel:AddListener(note 'stop'))");
  // A short click gives step 0 as its one step, while a hold counts from 1 and gives no step 0.
  Click({50, 50});
  EXPECT_EQ(TakeNotes(), "step:0 stop");

  Press({50, 50});
  RunFor(0.5f);
  Release({50, 50});
  EXPECT_EQ(TakeNotes(), "step:1 step:2 stop");

  Press({50, 50});
  RunFor(0.3f);
  // Leaving the button ends the hold. The stop has then been sent, so the later release must not
  // send another, though onPointerUp still runs on a button that is not interactable.
  MoveTo({500, 50});
  RunFor(0.5f);
  EXPECT_EQ(TakeNotes(), "step:1 stop");
  Lua("plus:GetComponent(Button).interactable = false; handler.onPointerUp = function(o) note(o.name)() end");
  Release({500, 50});
  EXPECT_EQ(TakeNotes(), "plus");

  // The handler is switched off in the middle of its own press. Nothing of that press may be left
  // to start repeating when it is switched on again.
  Lua(R"(plus:GetComponent(Button).interactable = true
         handler.onPointerDown = function(point) near(point, Vector3(50, 50, 0)); handler.enabled = false end)");
  Click({50, 50});
  Lua("handler.enabled = true");
  RunFor(0.5f);
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PointerBehaviours, OnlyAReportedDragSwallowsTheClick) {
  BuildScreen(Box("pad", {0, 0, 400, 400}, R"({"type": "Image"}, {"type": "DragHandler"})"));
  Lua("h = pad:GetComponent(DragHandler); h.onClick = note 'click'; h.onBeginDrag = note 'begin'; "
      "h.onEndDrag = note 'end'");
  // With no onDrag set, the drag still begins and ends but leaves the click alone.
  Drag({100, 100}, {200, 100});
  EXPECT_EQ(TakeNotes(), "begin click end");
  Lua("h.onDrag = function(event) note 'x'(event.position.x) end");
  // Drag moves in two halves, so x is reported at 150 and 200. The one click noted comes from the
  // Click below.
  Drag({100, 100}, {200, 100});
  Click({100, 100});
  EXPECT_EQ(TakeNotes(), "begin x:150 x:200 end click");
}

TEST_F(PointerBehaviours, ADraggedObjectStaysOnTheScreen) {
  BuildScreen(
      R"({"name": "chip", "components": [{"type": "RectTransform", "pivot": [0, 0], "anchoredPosition": [-999, 0]},
                  {"type": "Image"}, {"type": "GameObjectDragHandler"}]})");
  Lua("near(chip.transform.position, Vector3(0, 800, 0))");
  // The drag begins at the half-way point, so y moves from 950 to 1050 and the object from 800 to
  // 900. On x it stops at 800, where its width of 100 meets the edge of the 900 wide screen.
  Drag({50, 850}, {4050, 1050});
  Lua("near(chip.transform.position, Vector3(800, 900, 0))");
}

TEST_F(PointerBehaviours, IdleTimersStartOverAtAPress) {
  BuildScreen(Box("watch", {}, R"({"type": "InputBlockCD", "blockCD": 0.9},
                                  {"type": "MouseEvent", "unclickTime": 1, "isUnclickWait": true})"));
  Lua(R"(cd, mouse = watch:GetComponent(InputBlockCD), watch:GetComponent(MouseEvent)
         cd.blockDown = note 'block'; cd:startCD()
         mouse.onMouseDown = note 'held'; mouse.unclickCallback = note 'idle')");
  RunFor(0.8f);
  Drag({1, 1}, {2, 2});
  // By now 1.5 seconds have passed in all, more than either timer allows, but just 0.7 since the
  // press, so neither may have fired.
  RunFor(0.7f);
  EXPECT_EQ(TakeNotes(), "held held held");
  // Counted from the press, block comes at 0.9 and 1.8 and idle at 1. The idle call then waits for
  // another press, so it is not repeated in the rest of the run.
  RunFor(1.5f);
  Lua("cd:stopCD()");
  RunFor(2);
  EXPECT_EQ(TakeNotes(), "block idle block");
}

TEST_F(PointerBehaviours, AQuadrilateralIsHitStrictlyInside) {
  BuildScreen(
      Box("square", {0, 0, 400, 400}, R"({"type": "PelkCHittest"})") + "," +
      Box("diamond", {500, 100, 200, 100},
          R"({"type": "PelkCHittest", "a": [-100, 0], "b": [0, 100], "c": [100, 0], "d": [0, -100]})"));
  // The square uses the default corners, which reach 100 from its centre at 200, so 299 is inside
  // and 300 lies on the edge. In the diamond around (600, 150) the point (640, 190) is 40 + 40 =
  // 80 away, within 100.
  for (const Vector2 point : {Vector2{200, 200}, {299, 200}, {640, 190}})
    EXPECT_TRUE(EventSystem::Raycast(point).object);
  // The last point is inside the diamond but above the 100 high rectangle, so both shapes must
  // contain a point.
  for (const Vector2 point : {Vector2{300, 200}, {680, 190}, {600, 220}})
    EXPECT_FALSE(EventSystem::Raycast(point).object);
}

TEST_F(PointerBehaviours, ASliderInputReportsEachChangeOnce) {
  BuildScreen(
      Box("count", {}, R"({"type": "UISliderInput", "slider": {"ref": "bar"}, "moreButton": {"ref": "more"},
                                   "lessButton": {"ref": "less"}, "addValue": 1, "subValue": 3})") +
      "," + Box("bar", {0, 0, 100, 100}, R"({"type": "Image"}, {"type": "Slider"})") + "," +
      Box("more", {100, 0, 100, 100}, R"({"type": "Image"}, {"type": "Button"})") + "," +
      Box("less", {200, 0, 100, 100}, R"({"type": "Image"}, {"type": "Button"})") + "," +
      Box("typed", {300, 0, 100, 100}, R"({"type": "Image"}, {"type": "InputField",
                  "onEndEditCalls": [{"target": {"ref": "count", "type": "UISliderInput"}, "method": "OnEndEdit"}]})"));
  // SetValue moves the slider without a note, while setting value reports, here 20 cut to 10.
  Lua(R"(input = count:GetComponent(UISliderInput)
         input:SetRange(0, 10)
         input.funcValueChanged = note 'n'
         input:SetValue(5); equal(bar:GetComponent(Slider).value, 5)
         input.value = 20)");
  // More stays at the limit and reports 10 again, less gives 10 - 3 = 7, and the slider at 21 of
  // 100 gives 2. Of the typed texts, x is not a number and reports nothing.
  for (const float x : {150.0f, 250.0f, 21.0f}) Click({x, 50});
  for (const char* text : {"4", "x"}) {
    Click({350, 50});
    Type(text);
    PressKey(Key::Enter);
  }
  // Raising the minimum above the current 4 moves the value to 6 and reports it.
  Lua("input.minValue = 6");
  EXPECT_EQ(TakeNotes(), "n:10 n:10 n:7 n:2 n:4 n:6");

  Lua("SceneObject('bare'):AddComponent(UISliderInput)");
  EXPECT_THAT(TakeErrors(), ElementsAre("You must set Slider refer object into script!"));
}

}  // namespace
}  // namespace quarn
