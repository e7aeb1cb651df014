#pragma once

#include "src/ui/text/t_text.h"

namespace quarn {

/// A style preset: a text that hands its own font, size, shadow and outline on to others.
class TTextStyle : public TText {
 public:
  virtual void ApplyStyle(TText& t) const;
};

/// A colour preset.
class TTextStyleColor : public Component {
 public:
  TTextColorType colorType = TTextColorType::Single;
  Color color = kWhite;
  Color gradientTopColor = kWhite;
  Color gradientBottomColor = kBlack;

  void ApplyStyle(TText& t) const;
};

}  // namespace quarn
