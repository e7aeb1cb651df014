#pragma once

#include <optional>
#include <string>

#include "src/debug/debug_labels.h"

namespace quarn {

/// Shows the frame rate and the memory counters while it is running.
class ProfilerPanel : public Component {
 public:
  std::string memory;                    ///< Five lines.
  std::optional<std::string> framerate;  ///< None until the first interval ends.
  float updateInterval = 1;              ///< Seconds over which the frame rate is averaged.

  void OnFirstFrame() override { timeleft = updateInterval; }
  void Update() override;
  void OnDisable() override { labels.Hide(); }

 private:
  void CountFrame();

  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  DebugLabels labels;
};

}  // namespace quarn
