#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vector.h"

namespace quarn {

/// The parts of `text` between separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// `text` without the white space at its ends.
std::string_view Trimmed(std::string_view text);

/// Two lower-case hexadecimal digits for each byte.
std::string ToHex(std::string_view bytes);

/// The number that the whole of `text` spells; none when it spells none, or one that `T` cannot hold.
/// An integer may be given a base.
template <class T, class... Base>
std::optional<T> ParseNumber(std::string_view text, Base... base) {
  T number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

/// The usual text forms, as in "(900.0, 1600.0)".
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Vector4 v);
std::string ToString(Color c);
std::string ToString(Rect r);

}  // namespace quarn
