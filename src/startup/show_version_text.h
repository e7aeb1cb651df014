#pragma once

#include "src/ui/text/t_text.h"

namespace quarn {

/// Writes the application's version, and the third part of the content's if there is one: "v1.0.3(57)".
class ShowVersionText : public Component {
 public:
  Ref<TText> label;

 private:
  void OnFirstFrame() override;
};

}  // namespace quarn
