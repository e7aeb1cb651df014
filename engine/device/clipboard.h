#pragma once

#include <string>

namespace quarn {

/// The system's clipboard. A run without a display has one of its own, which starts out empty.
struct Clipboard {
  static std::string Text();
  static void SetText(const std::string& text);
};

}  // namespace quarn
