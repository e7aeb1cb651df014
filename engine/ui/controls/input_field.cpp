/*
 * Edits text held as UTF-16 units, with a caret counted in the same units, and shows the part that
 * fits its label. One field at a time holds the keyboard, and its Update passes each keystroke to
 * Apply, which edits, redraws and then raises the events. RefreshLabel has to run after a change
 * of text, caret or label size: it brings `firstShown`, `layout` and the label back into step.
 * ShowCaret and OnPointerClick rely on that, as they read positions from `layout`.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/unicode.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;
// A control character that lies above the space, so Accepts has to rule it out by name.
constexpr char16_t kDeleteCharacter = 0x7F;

// Shared by all fields, so that no two have the keyboard at once.
Ref<InputField> focused;

}  // namespace

QUARN_DESCRIBE(InputField::ContentType) {
  type.Enumerator("Standard", InputField::ContentType::Standard);
  type.Enumerator("IntegerNumber", InputField::ContentType::IntegerNumber);
  type.Enumerator("DecimalNumber", InputField::ContentType::DecimalNumber);
  type.Enumerator("Password", InputField::ContentType::Password);
}

QUARN_DESCRIBE(InputField, Selectable) {
  type.Field("textComponent", &InputField::textComponent, Authored | Scripts);
  type.Field("placeholder", &InputField::placeholder, Authored | Scripts);
  type.Field("contentType", &InputField::contentType, Authored | Scripts);
  type.Field("multiLine", &InputField::multiLine, Authored | Scripts);
  type.Field("characterLimit", &InputField::characterLimit, Authored | Scripts);
  type.Property("text", &InputField::GetText, &InputField::SetText, Authored | Scripts);
  type.Property("caretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition, Scripts);
  type.Property("isFocused", &InputField::IsFocused);
  type.Field("onValueChanged", &InputField::onValueChanged, ScriptsRead);
  type.Field("onValueChangedCalls", &InputField::onValueChangedCalls, Authored);
  type.Field("onEndEdit", &InputField::onEndEdit, ScriptsRead);
  type.Field("onEndEditCalls", &InputField::onEndEditCalls, Authored);
  type.Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
  type.Method("ActivateInputField", &InputField::ActivateInputField);
  type.Method("DeactivateInputField", &InputField::DeactivateInputField);
  DescribePointerHandlers(type);
}

std::string InputField::GetText() const { return ToUtf8(units); }

void InputField::SetText(std::string_view value) {
  // The old text is compared with what was really stored, not with the argument. An integer field
  // that holds "12" and is given "1a2" ends up with "12" again, and raises nothing.
  const std::u16string before = units;
  SetTextWithoutNotify(value);
  ReportIfChanged(before);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
  // Setting the same text again leaves the caret and the scrolling alone.
  if (value == GetText()) return;
  units.clear();
  // Insert writes at the caret, so it has to be 0 in the empty text; afterwards it stands at the
  // end.
  caret = firstShown = 0;
  Insert(value);
  RefreshLabel();
}

void InputField::SetCaretPosition(int index) {
  caret = Clamp(index, 0, Length());
  // With the caret at the end this reads the terminating zero, which a standard string allows and
  // which is no surrogate. An index between the halves of a pair moves back to its start.
  if (IsLowSurrogate(units[caret])) --caret;
  RefreshLabel();
}

bool InputField::IsFocused() const { return focused == this; }

void InputField::ActivateInputField() {
  if (IsFocused() || !IsUsable()) return;
  if (focused) focused->DeactivateInputField();

  // That field's listeners may have passed the keyboard on, or put this field away.
  if (focused || !IsUsable()) return;
  focused = this;
  // Keeps Update from taking a press in this same frame as one elsewhere, which would end the edit
  // at once.
  pressFrame = Time::frameCount;
  unitsBeforeEdit = units;
  SetCaretPosition(Length());
}

void InputField::DeactivateInputField() {
  if (!IsFocused()) return;
  // Cleared before anything else, so a nested call returns early and RefreshLabel scrolls back to
  // the start of the text. The listeners come last and may give the keyboard to this field or
  // another.
  focused = nullptr;
  RefreshLabel();
  ShowCaret();
  if (!IsEnding()) Raise(*this, onEndEditCalls, onEndEdit, GetText());
}

void InputField::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // Marks this frame's press as the field's own. It has to arrive before Update runs in the same
  // frame, or Update would end the edit.
  pressFrame = Time::frameCount;
}

void InputField::OnPointerClick(const PointerEventData& event) {
  // The first click puts the caret at the end, later ones where they land.
  if (!IsFocused()) return ActivateInputField();
  if (!textComponent) return;
  const RectTransform& label = textComponent->GetRectTransform();
  if (const auto point = ScreenPointToLocalPoint(label, event.position, event.pressEventCamera)) {
    // `layout` holds only the shown part: with `firstShown` at 10, a hit at index 3 puts the caret
    // at 13.
    SetCaretPosition(firstShown + layout.IndexAt(*point));
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshLabel();
}

void InputField::Update() {
  if (textComponent && textComponent->GetRectTransform().GetRect().Size() != labelSize) RefreshLabel();
  if (!IsFocused()) return;

  for (const InputEvent& keystroke : Input::Keystrokes()) {
    // Checked for each keystroke, because Enter, Escape or a listener may end the edit; the rest
    // of the frame's keystrokes are then dropped.
    if (IsFocused() && IsUsable()) Apply(keystroke);
  }
  const bool isPressed = std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::phase) > 0;
  if (!IsUsable() || (isPressed && pressFrame != Time::frameCount)) DeactivateInputField();
  ShowCaret();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field switched off in the middle of an edit must let go of the keyboard.
  DeactivateInputField();
}

int InputField::Previous(int index) const {
  if (index == 0) return 0;
  // A surrogate pair is stepped over whole. In a letter followed by a pair, three units,
  // Previous(3) is 1 and Next(1) is 3.
  return index - (IsLowSurrogate(units[index - 1]) ? 2 : 1);
}

int InputField::Next(int index) const {
  if (index == Length()) return index;
  return index + (IsHighSurrogate(units[index]) ? 2 : 1);
}

/// Whether the unit may be typed at the caret.
bool InputField::Accepts(char16_t unit) const {
  if (contentType == ContentType::Standard || contentType == ContentType::Password) {
    // Surrogates pass as they lie above the space, while a carriage return does not, so a pasted
    // "\r\n" becomes "\n" in a field of several lines.
    return unit == u'\n' ? multiLine : unit == u'\t' || (unit >= u' ' && unit != kDeleteCharacter);
  }
  // Nothing may go in front of a minus sign that is already there.
  if (caret == 0 && units.starts_with(u'-')) return false;
  if (unit == u'-') return caret == 0;
  if (unit == u'.') return contentType == ContentType::DecimalNumber && units.find(u'.') == units.npos;
  return unit >= u'0' && unit <= u'9';
}

void InputField::Insert(std::string_view typed) {
  // Counts code points, as a pair has just one unit that is not a low surrogate. With a limit of 5
  // and four present, typing "ab" adds only the "a". The limit is met at the first half of a pair,
  // so a pair is never split.
  auto count = std::ranges::count_if(units, [](char16_t unit) { return !IsLowSurrogate(unit); });
  for (const char16_t unit : ToUtf16(typed)) {
    // Judged against the text as it stands after the units before it: "1.2.3" typed into an empty
    // decimal field gives "1.23".
    if (!Accepts(unit)) continue;
    if (!IsLowSurrogate(unit) && characterLimit > 0 && ++count > characterLimit) return;
    units.insert(units.begin() + caret++, unit);
  }
}

void InputField::Erase(int from, int to) {
  units.erase(units.begin() + from, units.begin() + to);
  caret = from;
}

void InputField::Apply(const InputEvent& keystroke) {
  const bool isKey = keystroke.kind == InputEvent::Kind::Key;
  const std::u16string before = units;
  if (isKey) {
    ApplyKey(keystroke.key);
  } else {
    Insert(keystroke.text);
  }
  // The label is brought up to date before listeners run, and a change is reported before the edit
  // ends. An Escape that restores other text therefore raises onValueChanged first, then
  // onEndEdit.
  RefreshLabel();
  ReportIfChanged(before);
  if (isKey && (keystroke.key == Key::Escape || (keystroke.key == Key::Enter && !multiLine))) {
    DeactivateInputField();
  }
}

void InputField::ApplyKey(Key key) {
  switch (key) {
    case Key::Backspace:
      // At either end of the text Previous or Next gives back the caret itself, so nothing is
      // erased.
      return Erase(Previous(caret), caret);
    case Key::Delete:
      return Erase(caret, Next(caret));
    case Key::Left:
      return SetCaretPosition(Previous(caret));
    case Key::Right:
      return SetCaretPosition(Next(caret));
    case Key::Home:
      return SetCaretPosition(0);
    case Key::End:
      return SetCaretPosition(Length());
    case Key::Up:
      return MoveCaretByLines(1);
    case Key::Down:
      return MoveCaretByLines(-1);
    case Key::Enter:
      // In a field of one line Accepts refuses this, and Apply ends the edit instead.
      return Insert("\n");
    case Key::Escape:
      units = unitsBeforeEdit;
      return SetCaretPosition(Length());
    default:
      return;
  }
}

/// Upward for a positive count.
void InputField::MoveCaretByLines(float lines) {
  if (!textComponent) return;
  // The caret counts from the start of the text, so the whole text has to be laid out.
  // SetCaretPosition then refreshes the label, which puts the shown part back into `layout`.
  LayOutWholeText();
  const Rect place = layout.CaretAt(caret);
  SetCaretPosition(layout.IndexAt(place.Center() + Vector2{0, place.height * lines}));
}

void InputField::ReportIfChanged(const std::u16string& before) {
  if (units != before) Raise(*this, onValueChangedCalls, onValueChanged, GetText());
}

TextSettings InputField::LabelSettings() const {
  TextSettings settings = textComponent->GenerationSettings(labelSize);
  // Lines below the label must be laid out too, or ScrollToCaret could not measure them.
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  return settings;
}

std::string InputField::Displayed(int from, int to) const {
  const std::u16string_view part = std::u16string_view(units).substr(from, to - from);
  // One asterisk per unit, not per character, keeps positions in the layout equal to those in
  // `units`.
  return contentType == ContentType::Password ? std::string(part.size(), '*') : ToUtf8(part);
}

void InputField::LayOutWholeText() { layout.Populate(Displayed(0, Length()), LabelSettings()); }

/// Sets `firstShown`, and gives the end of what fits from there: along the line, or down the lines.
int InputField::ScrollToCaret() {
  LayOutWholeText();
  // Along a line, carets at x 30 and 140 are 110 apart and do not fit a label 100 wide. Down the
  // lines, it is from the top of the first to the bottom of the last: two lines of 20 fit a height
  // of 50, three do not. Text on a single line always counts as fitting, even in a label lower
  // than the line.
  const auto fits = [this](int from, int to) {
    const Rect first = layout.CaretAt(from);
    const Rect last = layout.CaretAt(to);
    if (!multiLine) return last.x - first.x <= labelSize.x;
    return first.y == last.y || first.Max().y - last.y <= labelSize.y;
  };

  // Scroll no further than it takes to show the caret, and leave no room unused at the end.
  const int inView = IsFocused() ? caret : 0;
  // Scrolls back when the caret is before the shown part, and keeps the start within a text that
  // has become shorter. With characters 10 wide in a label of 100, a caret at 25 brings the start
  // to 15; Home then brings it to 0, and the end to 10.
  firstShown = std::min(firstShown, inView);
  if (IsLowSurrogate(units[firstShown])) --firstShown;
  while (firstShown < inView && !fits(firstShown, inView)) firstShown = Next(firstShown);
  // Wrapped text has to be shown from the start of a line, as it would wrap differently when laid
  // out from the middle of one.
  const auto startsInsideLine = [this] {
    return multiLine && layout.CaretAt(Previous(firstShown)).y == layout.CaretAt(firstShown).y;
  };
  while (firstShown > 0 && (startsInsideLine() || fits(Previous(firstShown), Length()))) {
    firstShown = Previous(firstShown);
  }

  int end = inView;
  while (end < Length() && fits(firstShown, Next(end))) end = Next(end);
  return end;
}

void InputField::RefreshLabel() {
  // Text set before creation is only stored; OnEnable shows it later.
  if (!IsCreated()) return;
  // Restarts the blinking, so the caret is lit right after a keystroke or a move.
  blinkStart = Time::unscaledTime;
  if (placeholder) placeholder->SetEnabled(units.empty());
  if (!textComponent) return;

  // What a player types must never count as markup.
  textComponent->SetSupportRichText(false);
  textComponent->SetHorizontalOverflow(multiLine ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
  // Needed before ScrollToCaret, which measures against it. Update compares it with the label to
  // notice a resize.
  labelSize = textComponent->GetRectTransform().GetRect().Size();

  const int end = ScrollToCaret();
  const std::string shown = Displayed(firstShown, end);
  // ScrollToCaret leaves the whole text in `layout`, so it is filled again with just the shown
  // part.
  layout.Populate(shown, LabelSettings());
  textComponent->SetText(shown);
}

void InputField::ShowCaret() {
  if (!IsFocused() || !textComponent) {
    if (caretBar) Destroy(&caretBar->Owner());
    caretBar = nullptr;
    return;
  }
  if (!caretBar) {
    SceneObject& bar = SceneObject::New("Caret");
    bar.SetLayer(Owner().Layer());
    bar.AddComponent<RectTransform>().SetParent(&textComponent->GetTransform(), false);
    caretBar = &bar.AddComponent<Graphic>();
    // A click on the bar has to reach the field.
    caretBar->raycastTarget = false;
  }

  const Rect place = layout.CaretAt(caret - firstShown);
  caretBar->GetRectTransform().SetSizeDelta({kCaretWidth, place.height});
  caretBar->GetTransform().SetLocalPosition(ToVector3(place.Center()));
  caretBar->SetColor(textComponent->GetColor());
  // Lit for the first half of each second: 0.3 seconds after a refresh it shows, after 0.7 it does
  // not.
  const bool isLit = std::fmod(Time::unscaledTime - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
  caretBar->SetTint(isLit ? kWhite : kClear);
}

}  // namespace quarn
