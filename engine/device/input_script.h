#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/input.h"

namespace quarn {

/// Input played from a file, a line for each event:
///
///     FRAME down|move|up|cancel FINGER X Y
///     FRAME key NAME
///     FRAME text TEXT
///
/// FRAME is `Time.frameCount`, and positions are the display's pixels from the bottom left. Empty lines, and
/// lines that begin with #, are skipped.
class InputScript {
 public:
  InputScript() = default;

  /// A line that cannot be read is an error that names `origin` and the line.
  InputScript(std::string_view text, std::string_view origin);

  /// Posts what is due by that frame.
  void PostUpTo(int frame);

 private:
  std::multimap<int, InputEvent> events;
};

}  // namespace quarn
