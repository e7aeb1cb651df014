#pragma once

#include <string>
#include <vector>

#include "src/ui/animation/frame_animation.h"
#include "src/ui/text/t_text.h"

namespace quarn {

/// A flipbook whose frames are strings, such as a countdown.
class TextAnimation : public FrameAnimation {
 public:
  Ref<TText> text;
  std::vector<std::string> texts;

 protected:
  void LoadFrame() override { SetLength(static_cast<float>(texts.size())); }
  void PlayIntervarl() override;
};

}  // namespace quarn
