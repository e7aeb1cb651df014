/*
 * Runs arbitrary bytes through the chat parsers for pictures, links, typewriter tags and emoji,
 * and aborts the process when a result breaks its rule. Positions are checked as UTF-16 units, so
 * texts are converted before they are indexed or measured.
 */
#include <cstdlib>

#include "engine/base/unicode.h"
#include "src/richtext/emoji_decoder.h"
#include "src/ui/text/typewriter_effect.h"
#include "src/ui/text/url_text.h"

namespace quarn {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void PicturesLieOnPlaceholders(std::string_view text) {
  std::vector<RichTextPicItem> pictures;
  const std::u16string shown = ToUtf16(RichText::DecodeTags(text, 1, pictures));
  // An index beyond the shown text makes at() throw, which ends the run just as a failed check
  // does.
  for (const RichTextPicItem& picture : pictures) Require(shown.at(picture.index) == u'\u3000');
}

void LinksAreInOrderAndInsideTheText(std::string text) {
  int previousEnd = 0;
  for (const UrlText::ClickableTextEntry& link : UrlText::Modify(text)) {
    // Links may touch but not overlap.
    Require(previousEnd <= link.StartIndex && link.StartIndex <= link.EndIndex);
    previousEnd = link.EndIndex;
  }
  Require(previousEnd <= std::ssize(ToUtf16(text)));
}

void TypewriterSkipsOnlyWholeTags(std::u16string_view units) {
  std::u16string closer;
  for (size_t index = 0; index < units.size(); ++index) {
    const size_t start = index;
    TypewriterEffect::ParseSymbol(units, index, closer);
    // The index either stays or moves just behind a tag: for a three-unit tag at 0 it becomes 3,
    // with the closing bracket at 2.
    Require(index == start || (units[start] == '<' && units.at(index - 1) == '>'));
  }
}

void OnlyEmojiAreMasked(const std::string& text) {
  Require(EmojiDecoder::ContainsEmoji(text) == (EmojiDecoder::FinalFormatEmoji(text) != text));
}

}  // namespace
}  // namespace quarn

/// Every parser that a stranger's message passes through.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarn;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::u16string units = ToUtf16(text);
  PicturesLieOnPlaceholders(text);
  PicturesLieOnPlaceholders(EmojiDecoder::Instance()->EncodeEmoji(text));
  LinksAreInOrderAndInsideTheText(text);
  TypewriterSkipsOnlyWholeTags(units);
  // Converted there and back first, so that what the conversion does to malformed bytes is not
  // taken for a masked emoji.
  OnlyEmojiAreMasked(ToUtf8(units));
  return 0;
}
