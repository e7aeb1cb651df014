/*
 * Builds a bitmap font whose glyphs are all cut from one white 16 by 16 picture, so that text
 * comes out as solid blocks.
 */
#include "tests/support/block_font.h"

#include "engine/base/unicode.h"
#include "engine/render/sprite.h"
#include "engine/ui/text/bitmap_font.h"

namespace quarn {

Font& MakeBlockFont() {
  auto& font = Create<BitmapFont>();
  font.sprite = &Create<Texture2D>(Bitmap(16, 16, ToColor32(kWhite))).AsSprite();
  font.lineHeight = 20;
  font.descent = 4;
  for (const char16_t unit : std::u16string_view(u"abcdefghijklmnopqrstuvwxyz0123456789 -<>/=天地玄黄，（")) {
    font.glyphs.push_back({ToUtf8({&unit, 1}), {0, 0, 10, 16}});
  }
  // Added apart from the loop, which takes one UTF-16 unit per character; this one needs two.
  font.glyphs.push_back({"\U0001F600", {0, 0, 10, 16}});
  font.glyphs.push_back({".", {0, 0, 8, 4}});
  font.glyphs.push_back({"_", {0, 0, 10, 4}});
  font.OnLoaded();
  return font;
}

}  // namespace quarn
