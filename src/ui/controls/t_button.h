#pragma once

#include <string>

#include "engine/ui/controls/button.h"
#include "src/ui/text/t_text.h"

namespace quarn {

/// The toolkit's button: it has a label, and tells the components that style it of changes.
class TButton : public Button {
 public:
  Ref<TText> label;
  Event<bool> interactableChanged;
  Event<bool> warningChanged;

  /// The label's text. Without a label it is empty, and cannot be set.
  std::string GetText() const { return label ? label->GetText() : std::string(); }
  void SetText(std::string value);

  /// Marks a button that can be pressed in vain, such as one whose price is too high.
  bool Warning() const { return warning; }
  void SetWarning(bool on);

  void SetInteractable(bool on) override;
  void OnDestroy() override { onClick.RemoveAllListeners(); }

 private:
  bool warning = false;
};

}  // namespace quarn
