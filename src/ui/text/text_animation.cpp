/*
 * Shows the string at the index of the current frame; a frame outside the list, or a missing
 * label, leaves everything as it was.
 */
#include "src/ui/text/text_animation.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TextAnimation, FrameAnimation) {
  type.Field("text", &TextAnimation::text, Authored | Scripts);
  type.Field("texts", &TextAnimation::texts, Authored | Scripts);
}

void TextAnimation::PlayIntervarl() {
  const int frame = CurrentFrame();
  if (text && frame >= 0 && frame < std::ssize(texts)) text->SetText(texts[frame]);
}

}  // namespace quarn
