/*
 * Drives buttons, toggles, sliders, dropdowns and input fields with simulated touches and keys.
 * `BuildScreen` makes a screen from nested `Box` templates, scripts attach `note` listeners, and
 * `TakeNotes` returns what was noted since the last call, so one string checks which events came,
 * in what order and how often. `Bell` is a component with methods that fit, fail or do not match,
 * for testing the calls that templates bind to events. The dropdown and input field tests have
 * fixtures of their own, which build the control and bring it to a common starting state.
 */
#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/touch_test.h"

namespace quarn {

/// What templates bind to the events of controls: `Ring` calls `ring`, `Break` throws, `Hear` needs an
/// argument and `Pair` two.
class Bell : public Component {
 public:
  Callback<void()> ring;

  void Ring() const { ring(); }
  void Break() const { throw Error("the bell is broken"); }
  void Hear(float) const {}
  void Pair(float, float) const {}
};

QUARN_DESCRIBE(Bell, Component) {
  // `ring` and the static `Cast` are described along with the methods so that the binding test can
  // name members that exist but are no methods an event can call.
  type.Field("ring", &Bell::ring, ScriptsWrite);
  type.StaticMethod("Cast", [] {});
  type.Method("Ring", &Bell::Ring);
  type.Method("Break", &Bell::Break);
  type.Method("Hear", &Bell::Hear);
  type.Method("Pair", &Bell::Pair);
}

namespace {

using Controls = TouchTest;

TEST_F(Controls, AButtonTintsAndClicksOnlyWhileUsable) {
  BuildScreen(Box("ok", {0, 0, 100, 100}, R"({"type": "Image"}, {"type": "Button",
      "colors": {"pressedColor": [1, 0, 0, 1], "disabledColor": [0, 0, 1, 1]}})"));
  const Graphic& face = *Eval<Graphic*>("ok:GetComponent(Image)");
  Lua("button = ok:GetComponent(Button); button.onClick:AddListener(note 'click')");

  Press({50, 50});
  // The tint fades to its new color, so it is read only after the fade has had time to end.
  RunFor(0.2f);
  EXPECT_EQ(face.Tint(), (Color{1, 0, 0, 1}));
  MoveTo({150, 50});
  RunFor(0.2f);
  EXPECT_EQ(face.Tint(), kWhite);
  // The press survives leaving the button: released over it again, it still clicks.
  Release({50, 50});
  EXPECT_EQ(TakeNotes(), "click");

  Lua("button.interactable = false");
  Click({50, 50});
  RunFor(0.2f);
  EXPECT_EQ(face.Tint(), (Color{0, 0, 1, 1}));
  // The button itself is usable again here, and only the group above it blocks the click. The
  // empty notes cover this click and the one before.
  Lua("button.interactable = true; screen:AddComponent(CanvasGroup).interactable = false");
  Click({50, 50});
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(Controls, ATemplateBindsOnlyMethodsThatAnEventCanCall) {
  // The names are in turn a misspelling, a field, a method with too many arguments, a static
  // method, an empty name and again a field. Each must fail while the template loads, not when the
  // event fires.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Button", "onClickCalls", "Rign"},        {"Toggle", "onValueChangedCalls", "ring"},
      {"Slider", "onValueChangedCalls", "Pair"}, {"Dropdown", "onValueChangedCalls", "Cast"},
      {"InputField", "onValueChangedCalls", ""}, {"InputField", "onEndEditCalls", "ring"},
  };
  for (const auto& [control, field, method] : cases) {
    const std::string error = ErrorOf([&] {
      BuildScreen(Box("b", {},
                      fmt::format(R"({{"type": "Image"}}, {{"type": "Bell"}},
          {{"type": "{}", "{}": [{{"target": {{"ref": "b", "type": "Bell"}}, "method": "{}"}}]}})",
                                  control, field, method)));
    });
    // The control is components[3] because Box puts one component ahead of the Image, the Bell and
    // the control. The message is matched only up to "an event", which leaves its ending free.
    EXPECT_THAT(error,
                HasSubstr(fmt::format(
                    R"(test: children[0].components[3].{}[0].method: Bell has no method "{}" that an event)",
                    field, method)));
  }
}

TEST_F(Controls, AFailingCallOfATemplateIsLoggedWithItsObjectAndTheEventGoesOn) {
  // `Hear` loads, since some events do pass a number, but a click has none to give and the call
  // fails when it fires. It and the throwing `Break` come before `Ring`, so a noted "rang" proves
  // that a failure does not stop the calls after it. Script listeners run after those of the
  // template.
  BuildScreen(Box("ok", {0, 0, 100, 100}, R"({"type": "Image"}, {"type": "Bell"}, {"type": "Button",
      "onClickCalls": [{"target": {"ref": "ok", "type": "Bell"}, "method": "Hear"},
                       {"target": {"ref": "ok", "type": "Bell"}, "method": "Break"},
                       {"target": {"ref": "ok", "type": "Bell"}, "method": "Ring"}]})"));
  Lua("ok:GetComponent(Bell).ring = note 'rang'; ok:GetComponent(Button).onClick:AddListener(note 'click')");
  Click({50, 50});
  EXPECT_EQ(TakeNotes(), "rang click");
  EXPECT_THAT(TakeErrors(), ElementsAre(R"(screen/ok: Bell has no method "Hear" for this event)",
                                        "screen/ok: Bell.Break: the bell is broken"));
}

TEST_F(Controls, AButtonHiddenDuringAPressComesBackWithItsOwnSprite) {
  // Both files hold the same picture, so the sprites are told apart by name alone.
  constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
  AddAssets({{"up.svg", kPicture}, {"down.svg", kPicture}});
  BuildScreen(Box("ok", {0, 0, 100, 100}, R"({"type": "Image", "sprite": {"asset": "up"}},
      {"type": "Button", "transition": "SpriteSwap", "spriteState": {"pressedSprite": {"asset": "down"}}})"));
  Press({50, 50});
  Lua("equal(ok:GetComponent(Image).overrideSprite.name, 'down'); ok:SetActive(false)");
  // The release arrives while the button is inactive, so the button cannot react to it. Hiding has
  // to end the pressed look by itself, or 'down' would still be there when it is shown again.
  Release({50, 50});
  Lua("ok:SetActive(true); equal(ok:GetComponent(Image).overrideSprite.name, 'up')");
}

TEST_F(Controls, AnAnimatedButtonPlaysTheClipOfItsState) {
  // Each clip has a single key at time 0, so the x scale reads 1 or 2 as soon as the clip plays
  // and tells which one it is.
  const auto scaledTo = [](int scale) {
    return fmt::format(
        R"({{"type": "AnimationClip", "length": 1, "tracks": [{{"scale": [[0, [{}, 1, 1]]]}}]}})", scale);
  };
  AddAssets({{"rest.json", scaledTo(1)}, {"wide.json", scaledTo(2)}});
  BuildScreen(Box("ok", {0, 0, 100, 100}, R"({"type": "Image"}, {"type": "Button", "transition": "Animation"},
      {"type": "Animator", "clips": {"Normal": {"asset": "rest"}, "Pressed": {"asset": "wide"},
                                     "Disabled": {"asset": "wide"}}})"));
  Press({50, 50});
  Lua("equal(ok.transform.localScale.x, 2)");
  Release({50, 50});
  Lua("equal(ok.transform.localScale.x, 1)");

  // The state changes while the object is inactive, so the button has to play the clip of its
  // current state when it is enabled. Scale 2 can only come from "Disabled" here, as nothing is
  // pressed.
  Lua("ok:SetActive(false); ok:GetComponent(Button).interactable = false; ok:SetActive(true)");
  Frames();
  Lua("equal(ok.transform.localScale.x, 2)");
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
  // fmt writes a bool as true or false, which is valid JSON as it stands.
  const auto toggle = [](const char* name, float x, bool on) {
    return Box(
        name, {x, 0, 100, 100},
        fmt::format(R"({{"type": "Image"}}, {{"type": "Toggle", "group": {{"ref": "tabs"}}, "isOn": {}}})",
                    on));
  };
  BuildScreen(Box("tabs", {0, 0, 200, 100}, R"({"type": "ToggleGroup"})",
                  toggle("a", 0, true) + "," + toggle("b", 100, false)));
  Lua("for _, o in ipairs{a, b} do o:GetComponent(Toggle).onValueChanged:AddListener(note(o.name)) end");
  // The first click switches `a` off before `b` reports on. The second hits the toggle that is
  // already on and must add no note, since the group does not allow all of them to be off.
  Click({150, 50});
  Click({150, 50});
  EXPECT_EQ(TakeNotes(), "a:false b:true");
  Lua("tabs:GetComponent(ToggleGroup).allowSwitchOff = true");
  Click({150, 50});
  EXPECT_EQ(TakeNotes(), "b:false");
}

TEST_F(Controls, ASliderFollowsThePointer) {
  BuildScreen(Box("bar", {100, 0, 200, 40},
                  R"({"type": "Image"}, {"type": "Slider", "maxValue": 100, "wholeNumbers": true,
                      "fillRect": {"ref": "bar/fill"}, "handleRect": {"ref": "bar/knob"}})",
                  Box("fill", {}, "") + "," + Box("knob", {-20, 0, 40, 0}, "")));
  Lua("slider = bar:GetComponent(Slider); slider.onValueChanged:AddListener(note 'to')");
  // The bar spans 100 to 300, so 150.6 is 50.6 / 200 of the way: 25.3, rounded to 25. The fill
  // then takes a quarter of the 200 and the handle's middle stands at 150.
  Click({150.6f, 20});
  Lua("near(fill.transform.rect.width, 50); near(knob.transform.position.x, 150)");

  // Taken by its edge, the handle moves with the pointer and does not jump under it.
  Press({165, 20});
  // The handle is 40 wide around 150 and was taken 15 right of its middle. At 169 the middle goes
  // to 154, which is 54 / 200 or 27. The press alone notes nothing, and the release far outside is
  // held to the maximum.
  MoveTo({169, 20});
  Release({900, 20});
  EXPECT_EQ(TakeNotes(), "to:25 to:27 to:100");

  // Lowering the maximum pulls the value from 100 to 40, and NaN becomes 0; both are reported.
  // From right to left, 250 is 50 / 200 of the way, a quarter of 40: 10.
  Lua("slider.maxValue = 40; slider.value = 0/0; slider.direction = Slider.Direction.RightToLeft");
  Click({250, 20});
  EXPECT_EQ(TakeNotes(), "to:40 to:0 to:10");
}

class Dropdowns : public TouchTest {
 protected:
  Dropdowns() {
    // The row is the pattern for an option: the list is 50 high with one row, and each option gets
    // a copy below the last. The list hangs under the menu from 500 down, so three options stand
    // at 475, 425 and 375. `cover` comes after the menu in the tree and would be drawn over a list
    // that merely followed tree order.
    const std::string row = Box("row", {0, 0, 200, 50}, R"({"type": "Image"}, {"type": "Toggle"})",
                                Box("rowText", {0, 0, 200, 50}, R"({"type": "Text"})"));
    BuildScreen(Box("menu", {0, 500, 200, 50},
                    R"({"type": "Image"}, {"type": "Dropdown", "options": ["low", "mid", "high"],
                        "template": {"ref": "menu/list"}, "itemText": {"ref": "menu/list/row/rowText"},
                        "captionText": {"ref": "menu/caption"}})",
                    Box("caption", {0, 0, 200, 50}, R"({"type": "Text"})") + "," +
                        Box("list", {0, -50, 200, 50}, "", row)) +
                "," + Box("cover", {0, 0, 400, 500}, R"({"type": "Image"}, {"type": "Button"})"));
    Lua(R"(list:SetActive(false)
           dropdown = menu:GetComponent(Dropdown)
           dropdown.onValueChanged:AddListener(note 'chose')
           cover:GetComponent(Button).onClick:AddListener(note 'cover'))");
  }

  // The foremost object at the point must carry a Text; there is no check for a miss.
  static std::string TextAt(Vector2 point) {
    return EventSystem::Raycast(point).object->GetComponent<Text>()->GetText();
  }
};

TEST_F(Dropdowns, TheListOpensOverEverythingAndLeavesNothingBehind) {
  SceneObject& screen = *SceneObject::Find("screen");
  // Passing true counts inactive objects too, so the hidden template belongs to the set compared
  // at the end.
  const std::vector<Component*> components = screen.GetComponentsInChildren<Component>(true);
  Click({100, 525});
  EXPECT_EQ(TextAt({100, 475}), "low");
  Click({100, 375});
  EXPECT_EQ(TextAt({100, 525}), "high");

  Click({100, 525});
  // This point lies on `cover`, but the open list takes the click and only closes: no "cover" is
  // noted and no second "chose".
  Click({300, 100});
  EXPECT_EQ(TakeNotes(), "chose:2");
  // Hiding the menu while its list is open has to remove the list as well.
  Lua("assert(not dropdown.isExpanded); dropdown:Show(); menu:SetActive(false)");
  Frames();
  EXPECT_EQ(screen.GetComponentsInChildren<Component>(true), components);
}

TEST_F(Dropdowns, ALongListStaysOnTheScreenAndScrolls) {
  // 40 rows of 50 need 2000, far more than the 500 below the menu, so the list moves up and its
  // first row lands at 1575.
  Lua("dropdown:ClearOptions(); for i = 1, 40 do dropdown:AddOptions{'item ' .. i} end");
  Click({100, 525});
  EXPECT_EQ(TextAt({100, 1575}), "item 1");
  // Before the drag, the row at 25 is 31 below the first: item 32. Moving by 1000 would pass 20
  // more rows, but scrolling stops at the last, item 40, whose index is 39.
  Drag({100, 100}, {100, 1100});
  Click({100, 25});
  EXPECT_EQ(TakeNotes(), "chose:39");
}

class InputFields : public TouchTest {
 protected:
  InputFields() {
    BuildScreen(Box("box", {0, 0, 200, 60},
                    R"({"type": "Image"}, {"type": "InputField", "textComponent": {"ref": "box/label"},
                        "placeholder": {"ref": "box/hint"}})",
                    Box("label", {0, 0, 200, 60}, R"({"type": "Text", "fontSize": 20})") + "," +
                        Box("hint", {0, 0, 200, 60}, R"({"type": "Text"})")));
    Lua("field = box:GetComponent(InputField); field.onEndEdit:AddListener(note 'end')");
    // The click gives the field the focus, so each test can type at once.
    Click({100, 30});
  }

  std::string Shown() { return Eval<std::string>("label:GetComponent(Text).text"); }
};

TEST_F(InputFields, EditingGoesByWholeCharacters) {
  Lua("field.onValueChanged:AddListener(note 'now'); field.characterLimit = 4");
  // The limit counts characters, not bytes: the second takes 3 bytes in UTF-8 and the third 4, and
  // with one `z` they make four. The whole input is reported as one change.
  Type("a城😀zzz");
  Lua("assert(not hint:GetComponent(Text).enabled)");
  // From the end, Left steps before `z` and Backspace removes the whole emoji. Backspace after
  // Home has nothing to remove and reports nothing; Delete then takes the `a`.
  for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete}) PressKey(key);
  Type("é");
  PressKey(Key::Enter);
  Type("ignored");
  EXPECT_EQ(TakeNotes(), "now:a城😀z now:a城z now:城z now:é城z end:é城z");
}

TEST_F(InputFields, EscapeRevertsAndAPressElsewhereKeeps) {
  Type("kept");
  Click({500, 500});
  Click({100, 30});
  // Escape drops only what was typed since this focus began, so "kept" from the first round stays
  // and is reported again.
  Type(" lost");
  PressKey(Key::Escape);
  EXPECT_EQ(TakeNotes(), "end:kept end:kept");
  // The caret is a child of the label while the field is edited, and must be gone afterwards.
  Lua("equal(label.transform.childCount, 0)");
}

TEST_F(InputFields, TheContentTypeFiltersAndHides) {
  Lua("field.contentType = InputField.ContentType.DecimalNumber");
  // The letter, the second point and the minus that is not in front are dropped one by one, and
  // the rest goes through.
  Type("-1x2.5.-0");
  EXPECT_EQ(Shown(), "-12.50");
  // The doubled backslash reaches Lua as a line break, which a single-line field drops: two
  // characters are left, hence two stars.
  Lua("field.contentType = InputField.ContentType.Password; field.text = 'a\\nb'");
  EXPECT_EQ(Shown(), "**");
}

TEST_F(InputFields, LongTextScrollsToKeepTheCaretInView) {
  Type("the quick brown fox jumps over the lazy dog");
  EXPECT_THAT(Shown(), testing::AllOf(testing::EndsWith("lazy dog"), testing::Not(HasSubstr("quick"))));
  // The tolerance of 11 puts the caret between 179 and 201, at the right edge of the 200 wide
  // label.
  Lua("near(label.transform:GetChild(0).position.x, 190, 11)");
  PressKey(Key::Home);
  EXPECT_THAT(Shown(), testing::AllOf(testing::StartsWith("the quick"), testing::Not(HasSubstr("lazy"))));

  // The label has room for two lines, and the caret at the end of the text makes it show the last
  // two. Two steps up bring the first line back.
  Lua("field.multiLine = true; field.text = 'one\\ntwo\\nthree'");
  EXPECT_EQ(Shown(), "two\nthree");
  PressKey(Key::Up);
  PressKey(Key::Up);
  EXPECT_EQ(Shown(), "one\ntwo");
  // The click lands left of the second line, before "two". "one" and its line break make 4
  // characters, so the caret is at 4.
  Click({1, 25});
  Lua("equal(field.caretPosition, 4)");
}

}  // namespace
}  // namespace quarn
