#pragma once

#include <deque>
#include <string>

#include "src/core/yield_helper.h"

namespace quarn {

struct FrameTask;

/// Tells the statistics server how far each device gets: events go out one at a time, oldest first, as signed
/// form posts. Each has a file in the data folder until the server has answered, so one that fails goes out
/// after the next that succeeds, in this launch or a later one. The server may get an event twice. When the
/// settings name no host, the report is off: events are neither stored nor sent, and nothing is logged of
/// them.
class PReport {
 public:
  /// Reports "INIT", the event that carries the description of the device.
  static void Init();

  /// `index` is the event's step in the funnel. This never fails.
  static void TrackEvent(std::string id, int index, std::string info = {}, std::string extInfo = {});

  /// The package's version: that of its version file, else that of the settings.
  static std::string GetClientVer();

  struct EventInfo {
    std::string event_id;
    int event_index = 0;
    std::string event_info;
    std::string ext_info;
    std::string timestamp;  ///< Unix time, in whole seconds.
  };

 private:
  struct Waiting {
    EventInfo event;
    std::string path;
  };

  static bool IsOn();
  static void ReadCache();
  static void UploadOldest();
  static void OnAnswer();
  static void OnFailure();
  static Waiting EndUpload();

  /// Drops the queue when the engine shuts down; the waiting events keep their files for the next launch.
  static const FrameTask kForgetQueue;

  /// The oldest stays here during its upload, so that it is still the first when a restart cuts that off.
  static inline std::deque<Waiting> upEvents;

  /// What runs the upload in flight; empty without one, and so also once a restart has destroyed it.
  static inline Ref<YieldHelper> uploadHost;
};

}  // namespace quarn
