/*
 * Measures tagged text by what it will display, and lets an input field show emoji as pictures
 * while the text as entered stays available.
 */
#include "src/richtext/emoji_rich_text.h"

#include "engine/reflect/describe.h"
#include "src/richtext/emoji_decoder.h"

namespace quarn {

QUARN_DESCRIBE(EmojiRichText, RichText) { type.Method("GetTextSize", &EmojiRichText::GetTextSize); }

QUARN_DESCRIBE(EmojiInputRichText, EmojiRichText) {}

Vector2 EmojiRichText::GetTextSize(std::string_view s, float maxWidth, float minHeight) {
  return TText::GetTextSize(DecodePic(s), maxWidth, minHeight);
}

void EmojiInputRichText::SetRichText(const std::string& value) {
  const std::string encoded = EmojiDecoder::Instance()->EncodeEmoji(value);
  // Copying the component hands the encoded text back, and that is no new input.
  if (encoded != GetRichText()) rawText = value;
  RichText::SetRichText(encoded);
}

void EmojiInputRichText::SetText(std::string value) {
  SetRichText(value);
  // Must follow `SetRichText`, since `value` is moved away here.
  TText::SetText(std::move(value));
  // Replaces what `SetRichText` noted by the text as the base class holds it after its own setter.
  rawText = text;
}

}  // namespace quarn
