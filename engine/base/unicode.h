#pragma once

#include <string>
#include <string_view>

// Strings are UTF-8; code that counts UTF-16 units converts at its edge. What does not convert becomes
// U+FFFD.

namespace quarn {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return IsHighSurrogate(unit) || IsLowSurrogate(unit); }

constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

std::u16string ToUtf16(std::string_view text);

/// Fills `units`, reusing its storage.
void ToUtf16(std::string_view text, std::u16string& units);

std::string ToUtf8(std::u16string_view units);

}  // namespace quarn
