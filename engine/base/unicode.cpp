/*
 * Converts text between UTF-8 and UTF-16 in both directions, replacing what cannot be decoded
 * instead of failing.
 */
#include "engine/base/unicode.h"

#include <utf8.h>

#include <iterator>

namespace quarn {

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  ToUtf16(text, units);
  return units;
}

void ToUtf16(std::string_view text, std::u16string& units) {
  units.clear();
  for (auto next = text.begin(); next != text.end();) {
    const auto invalid = utf8::find_invalid(next, text.end());
    // The stretch up to `invalid` has just been checked, so the unchecked conversion cannot meet a
    // malformed sequence.
    utf8::unchecked::utf8to16(next, invalid, std::back_inserter(units));
    if (invalid == text.end()) break;
    units += kReplacementCharacter;
    // Only one byte is skipped, so a cut-off sequence E2 82 yields two replacement characters, one
    // for each byte.
    next = invalid + 1;
  }
}

std::string ToUtf8(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    // The pair D83D DE00 becomes the one character 1F600. A high half at the very end fails the
    // bounds check and is replaced below.
    if (IsHighSurrogate(character) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      character = CombineSurrogates(units[i], units[i + 1]);
      ++i;
    } else if (IsSurrogate(character)) {
      character = kReplacementCharacter;
    }
    utf8::unchecked::append(character, std::back_inserter(text));
  }
  return text;
}

}  // namespace quarn
