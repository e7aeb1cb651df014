#pragma once

#include <string>
#include <string_view>

#include "engine/scene/input.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

namespace quarn {

/// A control for typing text. A click gives it the keyboard, until Enter, Escape or a press elsewhere. Text
/// that does not fit scrolls to keep the caret in view.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  /// What may be typed; a password is shown as asterisks.
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  ///< Shown while the text is empty.
  ContentType contentType = ContentType::Standard;
  bool multiLine = false;  ///< Whether the text wraps, and Enter starts a new line.
  int characterLimit = 0;  ///< In code points; 0 is no limit.

  Event<std::string> onValueChanged;
  std::vector<AuthoredCall> onValueChangedCalls;

  /// When the field gives up the keyboard. Escape first brings back the text from before the edit.
  Event<std::string> onEndEdit;
  std::vector<AuthoredCall> onEndEditCalls;

  /// A text that is set loses whatever could not have been typed.
  std::string GetText() const;
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  /// In UTF-16 units, and never inside a surrogate pair.
  int CaretPosition() const { return caret; }
  void SetCaretPosition(int index);

  bool IsFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  int Length() const { return static_cast<int>(units.size()); }
  int Previous(int index) const;
  int Next(int index) const;

  bool Accepts(char16_t unit) const;
  void Insert(std::string_view typed);
  void Erase(int from, int to);
  void Apply(const InputEvent& keystroke);
  void ApplyKey(Key key);
  void MoveCaretByLines(float lines);
  void ReportIfChanged(const std::u16string& before);

  TextSettings LabelSettings() const;
  std::string Displayed(int from, int to) const;
  void LayOutWholeText();
  int ScrollToCaret();
  void RefreshLabel();
  void ShowCaret();

  std::u16string units;
  std::u16string unitsBeforeEdit;
  int caret = 0;
  int firstShown = 0;
  int pressFrame = -1;
  double blinkStart = 0;
  Vector2 labelSize;
  TextGenerator layout;  ///< Between calls, of the part that is shown.
  Ref<Graphic> caretBar;
};

}  // namespace quarn
