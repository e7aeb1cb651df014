#include "engine/web/web_request.h"

#include "engine/base/error.h"

namespace quarn {
namespace {

/// Stops a server that never ends its answer; larger files are for the resumable downloader.
constexpr size_t kMaxBodyBytes = size_t{1} << 30;

}  // namespace

WebRequest::WebRequest(HttpRequest request)
    : worker([this, request = std::move(request)](const std::stop_token& stop) {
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

const std::string& WebRequest::ErrorText() const {
  Wait();
  return errorText;
}

const std::string& WebRequest::Body() const {
  Wait();
  return body;
}

}  // namespace quarn
