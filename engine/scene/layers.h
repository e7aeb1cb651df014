#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

/// Every scene object is on one of 32 layers, by which cameras and rays pick what concerns them.
/// The setting "layers" names them.
struct Layers {
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = ~0U;

  static void SetNames(std::vector<std::string> names);
  static std::optional<int> Find(std::string_view name);

  /// As `Find`, but an unknown name is an error.
  static int Named(std::string_view name);

  static constexpr bool Includes(uint32_t mask, int layer) { return (mask >> layer & 1) != 0; }
};

}  // namespace quarn
