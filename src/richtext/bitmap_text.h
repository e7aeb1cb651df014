#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/text/text.h"

namespace quarn {

/// Pairs a bitmap font with the sprite that holds its glyphs.
class BitmapTextFont : public Component {
 public:
  Ref<Sprite> fontAtlas;
  Ref<Font> font;
};

/// A text whose glyphs are pictures, such as damage numbers.
class BitmapText : public Text {
 public:
  Ref<BitmapTextFont> m_bitmapFont;  ///< Read when the text is created; change it with `SetBitmapFont`.

  void SetBitmapFont(BitmapTextFont* bfont);

  Texture* MainTexture() const override;
  void OnCreate() override;
};

}  // namespace quarn
