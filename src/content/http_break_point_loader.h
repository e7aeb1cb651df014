#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/scene/component.h"

namespace quarn {

/// Downloads one large file on a worker thread, into a partial file beside the target that a later attempt
/// resumes. Set `url`, `to` and the callbacks, then call `Init`, perhaps `CheckFinish`, and `BeginLoad`.
/// The callbacks run in `Update`.
class HTTPBreakPointLoader : public Component {
 public:
  static constexpr int kMaxRetries = 5;

  std::string url;
  std::string to;
  Callback<void(float)> progress;  ///< The fraction received, in every frame of the download.
  Callback<void()> suc;
  Callback<void()> err;                 ///< The last retry has failed too.
  Callback<void(int, int)> retryEvent;  ///< The number of the retry that follows in a second, and the limit.
  int64_t totalSize = -1;               ///< -1 until it is known; such a download never finishes.

  /// The bytes in the partial file.
  int64_t CurSize() const { return curSize; }
  void SetCurSize(int64_t size) { curSize = size; }

  /// Asks the server for the size, and blocks until it answers. A failure is logged.
  void Init();

  /// Whether the target exists. A partial file that is whole becomes the target first.
  bool CheckFinish();

  /// Starts an attempt, in place of one that is running or due.
  void BeginLoad();

  void Update() override;

  /// Interrupts the running attempt, which counts as failed.
  void OnDisable() override { dowloadThread.request_stop(); }

 private:
  enum class DownLoadStatus { None, DownLoading, Retry, Finish, Error };

  void OnEnable() override;
  void OnDestroy() override { EndAttempt(); }

  void EndAttempt();
  void RetryOrGiveUp();
  Routine RetryAfterPause();

  std::atomic<int64_t> curSize = 0;
  std::string tmpPath;
  std::atomic<DownLoadStatus> status = DownLoadStatus::None;
  int retryCount = 0;
  bool isRetryDue = false;
  RoutineHandle retrying;
  std::jthread dowloadThread;  // Last, so that it is joined before the rest goes.
};

}  // namespace quarn
