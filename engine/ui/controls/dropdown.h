#pragma once

#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

namespace quarn {

/// A control that picks one of several texts from a list, which a click opens.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  /// The list as it looks with one row, switched off. The row is a `Toggle`, with `itemText` on or below it.
  /// Templates and scripts call this "template".
  Ref<RectTransform> listTemplate;
  Ref<Text> itemText;
  Ref<Text> captionText;  ///< Shows the chosen option.

  Event<int> onValueChanged;
  std::vector<AuthoredCall> onValueChangedCalls;

  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> texts);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions() { SetOptions({}); }

  /// The chosen option, from 0; held to those that there are.
  int GetValue() const { return value; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  void RefreshShownValue() const;

  /// Opens the list, over everything else on the screen. A click anywhere closes it.
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(popup); }

  void OnPointerClick(const PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillList(RectTransform& list);
  void Choose(int index);

  std::vector<std::string> options;
  int value = 0;
  Ref<SceneObject> popup;
};

}  // namespace quarn
