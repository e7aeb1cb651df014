/*
 * Describes the font asset for reflection and builds the default font on first request, keeping it
 * for later ones.
 */
#include "engine/ui/text/font.h"

#include "engine/reflect/describe.h"
#include "engine/ui/text/dynamic_font.h"

namespace quarn {

QUARN_DESCRIBE(Font, Asset) {}

Font& Font::Default() {
  static Ref<Font> font;
  if (!font) {
    font = &Create<DynamicFont>(FontFace::ReadDefaultFile());
    font->name = "Default Font";
  }
  return *font;
}

}  // namespace quarn
