#include "engine/web/web_request.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/base/error.h"

namespace quarn {
namespace {

/// Stops a server that never ends its answer; larger files are for the resumable downloader.
constexpr size_t kMaxBodyBytes = size_t{1} << 30;

std::mutex underWayMutex;
std::condition_variable oneHasEnded;
int underWay = 0;

/// Counts a request from the moment that it is made until its thread lets go.
struct UnderWay {
  UnderWay() {
    const std::lock_guard lock(underWayMutex);
    ++underWay;
  }

  UnderWay(const UnderWay&) = delete;

  ~UnderWay() {
    const std::lock_guard lock(underWayMutex);
    --underWay;
    oneHasEnded.notify_all();
  }
};

}  // namespace

WebRequest::WebRequest(HttpRequest request)
    : worker([this, request = std::move(request),
              counted = std::make_unique<UnderWay>()](const std::stop_token& stop) {
        const auto keep = [this](const HttpResponse&, std::string_view piece) {
          if (body.size() + piece.size() > kMaxBodyBytes) throw Error("the answer is too large");
          body += piece;
          return true;
        };
        errorText = PerformHttp(request, keep, stop).error;
        if (!errorText.empty()) body.clear();
        isDone = true;
        isDone.notify_all();
      }) {}

void WebRequest::WaitForAll(std::chrono::duration<float> limit) {
  std::unique_lock lock(underWayMutex);
  if (underWay == 0) return;
  oneHasEnded.wait_for(lock, std::chrono::duration_cast<std::chrono::microseconds>(limit),
                       [] { return underWay == 0; });
}

const std::string& WebRequest::ErrorText() const {
  Wait();
  return errorText;
}

const std::string& WebRequest::Body() const {
  Wait();
  return body;
}

}  // namespace quarn
