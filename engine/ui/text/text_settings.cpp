/*
 * Registers the text enums with reflection by name, and converts font sizes to pixel sizes.
 */
#include "engine/ui/text/text_settings.h"

#include "engine/reflect/describe.h"

namespace quarn {

// The names are plain strings, so renaming an enumerator in the code does not change its
// registered name.
QUARN_DESCRIBE(FontStyle) {
  type.Enumerator("Normal", FontStyle::Normal);
  type.Enumerator("Bold", FontStyle::Bold);
  type.Enumerator("Italic", FontStyle::Italic);
  type.Enumerator("BoldAndItalic", FontStyle::BoldAndItalic);
}

QUARN_DESCRIBE(TextAnchor) {
  type.Enumerator("UpperLeft", TextAnchor::UpperLeft);
  type.Enumerator("UpperCenter", TextAnchor::UpperCenter);
  type.Enumerator("UpperRight", TextAnchor::UpperRight);
  type.Enumerator("MiddleLeft", TextAnchor::MiddleLeft);
  type.Enumerator("MiddleCenter", TextAnchor::MiddleCenter);
  type.Enumerator("MiddleRight", TextAnchor::MiddleRight);
  type.Enumerator("LowerLeft", TextAnchor::LowerLeft);
  type.Enumerator("LowerCenter", TextAnchor::LowerCenter);
  type.Enumerator("LowerRight", TextAnchor::LowerRight);
}

QUARN_DESCRIBE(HorizontalWrapMode) {
  type.Enumerator("Wrap", HorizontalWrapMode::Wrap);
  type.Enumerator("Overflow", HorizontalWrapMode::Overflow);
}

QUARN_DESCRIBE(VerticalWrapMode) {
  type.Enumerator("Truncate", VerticalWrapMode::Truncate);
  type.Enumerator("Overflow", VerticalWrapMode::Overflow);
}

// The product is rounded and then kept within 1 and 4096, so a size of 0 still gives one pixel. A
// size of 14 at 1.5 pixels per unit gives 21, and 5000 at 1 gives 4096.
int TextSettings::PixelSize(int size) const {
  constexpr int kMaxPixelSize = 4096;
  return Clamp(RoundToInt(static_cast<double>(size) * pixelsPerUnit), 1, kMaxPixelSize);
}

}  // namespace quarn
