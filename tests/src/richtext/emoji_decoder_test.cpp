/*
 * Checks how emoji are encoded as tags, masked and detected, first on sample strings and then by
 * counting what the lookups accept. A known emoji becomes the hex of its UTF-16 units between two
 * marks, while an unknown one becomes asterisks.
 */
#include "src/richtext/emoji_decoder.h"

#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using EmojiDecoderTest = EngineTest;

// ContainsEmoji has to agree with the masking: it is true just where masking changes the text.
TEST_F(EmojiDecoderTest, EncodesMasksAndDetects) {
  Lua(R"(
    for _, case in ipairs({
      -- raw, encoded, masked
      {"", "", ""},
      {"1# ≙汉𠀀", "1# ≙汉𠀀", "1# ≙汉𠀀"},
      {"©", "≙00a9≙", "*"},
      {"a😀b", "a≙d83dde00≙b", "a*b"},
      {"1\u{20E3}a\u{20E3}", "≙003120e3≙*", "**"},
      {"🇨🇳🇺🇸", "≙d83cdde8d83cddf3≙≙d83cddfad83cddf8≙", "****"},
      {"🇧🇷🇨", "***", "***"},
      {"⌨🤖", "**", "**"},
      {"Ⓜ", "≙24c2≙", "Ⓜ"},
    }) do
      equal(EmojiDecoder.instance:EncodeEmoji(case[1]), case[2])
      equal(EmojiDecoder.FinalFormatEmoji(case[1]), case[3])
      equal(EmojiDecoder.ContainsEmoji(case[1]), case[1] ~= case[3])
    end)");
}

TEST(EmojiDecoder, KnowsEveryEmojiOfItsTables) {
  int units = 0;
  int emojiUnits = 0;
  int pairs = 0;
  // The limit leaves out 0xFFFF, since a 16-bit counter would wrap to 0 and never pass it.
  for (char16_t unit = 0; unit < 0xFFFF; ++unit) {
    units += EmojiDecoder::FindCode1({&unit, 1}, 0);
    emojiUnits += EmojiDecoder::IS_EMOJI({&unit, 1}, 0) == 1;
    // The pairs cover two leading surrogates and the keycap mark as second unit.
    for (const std::u16string& pair : {std::u16string{0xD83C, unit}, {0xD83D, unit}, {unit, 0x20E3}}) {
      pairs += EmojiDecoder::FindCode2(pair, 0);
    }
  }
  EXPECT_EQ(units, 117);
  EXPECT_EQ(emojiUnits, 163);
  EXPECT_EQ(pairs, 718);
}

}  // namespace
}  // namespace quarn
