#pragma once

#include <vector>

#include "src/ui/text/t_text_style.h"

namespace quarn {

/// The scene's numbered presets for texts. Numbers start at 1; a bad one is logged and changes nothing.
/// Without a manager, nothing is changed or logged.
class TTextStyleManager : public Component {
 public:
  std::vector<Ref<TTextStyle>> styles;
  std::vector<Ref<TTextStyleColor>> colors;

  /// The manager that was created last; null when there is none.
  static TTextStyleManager* Instance() { return instance; }

  /// A null text is an error only when there is a preset to apply to it.
  static void SetStyle(int id, Ref<TText> com);
  static void SetColor(int id, Ref<TText> com);

  /// White when there is no such preset.
  static Color GetColor(int id);
  static Color GetStyleColor(int id) { return GetColor(id); }

  /// Leaves the scene without a manager.
  void Destroy() { instance = nullptr; }

  void OnCreate() override { instance = this; }

 private:
  static inline Ref<TTextStyleManager> instance;
};

}  // namespace quarn
