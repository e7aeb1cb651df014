#pragma once

#include <string>

#include "engine/ui/text/text.h"

namespace quarn {

/// Lines of text in the upper left corner of the screen, over everything else. Pointers pass through them.
class DebugLabels {
 public:
  /// Replaces what is shown.
  void Show(std::string lines);

  /// Destroys the objects that `Show` made.
  void Hide();

 private:
  void Build();

  Ref<SceneObject> root;
  Ref<Graphic> backdrop;
  Ref<Text> text;
};

}  // namespace quarn
