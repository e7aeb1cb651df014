/*
 * Cuts text into views of the caller's memory, without copying, and formats bytes, vectors,
 * colours and rectangles as new strings.
 */
#include "engine/base/strings.h"

#include <fmt/core.h>

#include <algorithm>

namespace quarn {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  // What follows the last separator, so the result has at least one part: "a,,b" gives "a", "" and
  // "b", and an empty text gives one empty part.
  parts.push_back(text);
  return parts;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  // For text that is all blanks the search gives npos, which `min` turns into the full length;
  // below, npos + 1 wraps to 0.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, because a negative `char` would index outside the digits. The byte 0xAF gives "af".
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

std::string ToString(Vector2 v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }

std::string ToString(Vector3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

std::string ToString(Vector4 v) {
  return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z, v.w);
}

std::string ToString(Color c) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

std::string ToString(Rect r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

}  // namespace quarn
