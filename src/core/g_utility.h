#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// Hashes of texts.
struct GUtility {
  /// 32-bit FNV-1a over the UTF-16 units, with the top bit cleared.
  static int HashString(std::string_view str);

  /// The MD5 in lower-case hexadecimal, with each character outside ASCII counted as "?".
  static std::string Md5Sum(std::string_view input);
};

}  // namespace quarn
