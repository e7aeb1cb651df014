/*
 * Copies the look of a preset onto another text. One preset type writes font, size, shadow and
 * outline, the other the colour mode and colours, so a text can take one of each without either
 * undoing the other's assignments. `TTextStyleManager` picks the preset and marks the text dirty
 * afterwards.
 */
#include "src/ui/text/t_text_style.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TTextStyle, TText) { type.Method("ApplyStyle", &TTextStyle::ApplyStyle); }

QUARN_DESCRIBE(TTextStyleColor, Component) {
  type.Field("colorType", &TTextStyleColor::colorType, Authored | Scripts);
  type.Field("color", &TTextStyleColor::color, Authored | Scripts);
  type.Field("gradientTopColor", &TTextStyleColor::gradientTopColor, Authored | Scripts);
  type.Field("gradientBottomColor", &TTextStyleColor::gradientBottomColor, Authored | Scripts);
  type.Method("ApplyStyle", &TTextStyleColor::ApplyStyle);
}

// The words and colours of the preset stay behind, and so does its number, which the manager
// records in `fontStyleID`.
void TTextStyle::ApplyStyle(TText& t) const {
  t.isShadow = isShadow;
  t.shadowDistance = shadowDistance;
  t.shadowColor = shadowColor;
  t.isOutLine = isOutLine;
  t.outLineDistance = outLineDistance;
  t.outLineColor = outLineColor;
  t.SetFont(GetFont());
  t.sdfFont = sdfFont;
  t.SetFontStyle(GetFontStyle());
  t.SetFontSize(FontSize());
}

void TTextStyleColor::ApplyStyle(TText& t) const {
  t.colorType = colorType;
  t.SetColor(color);
  t.gradientTopColor = gradientTopColor;
  t.gradientBottomColor = gradientBottomColor;
}

}  // namespace quarn
