#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "src/richtext/rich_text.h"

namespace quarn {

/// Rewrites the emoji in players' text, which the fonts cannot draw. Indices and lengths count UTF-16 units.
class EmojiDecoder : public Shared {
 public:
  static constexpr char16_t CHAR = RichText::CHAR;

  static std::shared_ptr<EmojiDecoder> Instance();

  /// An emoji that the game has a picture for becomes a tag of `RichText`, and any other "*".
  std::string EncodeEmoji(std::string_view org) const;

  static bool ContainsEmoji(std::string_view s);

  /// For plain texts: every emoji becomes "*".
  static std::string FinalFormatEmoji(std::string_view s);

  /// The sprite name of an emoji: four hexadecimal digits for each unit, as in "d83dde00".
  static std::string EncodeName(std::u16string_view s, size_t startIndex, size_t length);

  /// Whether an emoji with a picture starts at `index`: one of one unit, of two, or a flag of four.
  static bool FindCode1(std::u16string_view org, size_t index);
  static bool FindCode2(std::u16string_view org, size_t index);
  static bool FindCode4(std::u16string_view org, size_t index);

  /// The length of the emoji that starts at `index`: 0, 1 or 2. A flag counts as two emoji.
  static size_t IS_EMOJI(std::u16string_view s, size_t index);
};

}  // namespace quarn
