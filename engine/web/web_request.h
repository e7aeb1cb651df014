#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/web/http_transfer.h"

namespace quarn {

/// A request whose whole answer is wanted in memory. It runs on a thread of its own from construction, so a
/// routine can wait with `co_await Until([&] { return request.IsDone(); })`. Destroying it cancels it.
class WebRequest {
 public:
  explicit WebRequest(HttpRequest request);

  bool IsDone() const { return isDone; }

  /// Blocks until the request is done.
  void Wait() const { isDone.wait(false); }

  /// These two wait for the end first. The error text is empty on success, and the body is empty on failure.
  const std::string& ErrorText() const;
  const std::string& Body() const;

  /// Blocks while any request is under way, but no longer than `limit`.
  static void WaitForAll(std::chrono::duration<float> limit);

 private:
  std::string errorText;
  std::string body;
  std::atomic<bool> isDone = false;
  std::jthread worker;  // Last, so that it is joined before the rest goes.
};

}  // namespace quarn
