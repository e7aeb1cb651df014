#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/random.h"

namespace quarn {

/// The hex names under which content is stored.
struct QuarnALG {
  /// Each UTF-16 unit as at least two lower-case hexadecimal digits: "a.b" gives "612e62".
  static std::string EncodeHexString(std::string_view s);

  /// The inverse, for names whose units are all below 0x100. An odd length or a wrong digit is an error.
  static std::string DecodeHexString(std::string_view s);

  /// The default value for an empty list.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    return list.empty() ? T() : list[Random::Range(0, static_cast<int>(list.size()))];
  }
};

}  // namespace quarn
