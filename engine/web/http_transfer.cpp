/*
 * Runs one transfer on the calling thread through curl's multi interface. Perform sets the
 * options, then alternates between letting curl work and a short sleep until the transfer ends,
 * fails or has all the headers it wants. Curl calls OnHeader and OnBody from inside
 * curl_multi_perform, so they share `response`, `lastArrival` and `hasHungUp` with the loop
 * without a lock.
 */
#include "engine/web/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "engine/base/strings.h"

namespace quarn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMaxRedirects = 8;
constexpr long kReceiveBufferBytes = 256 * 1024;
constexpr int kPollMilliseconds = 50;

class Transfer {
 public:
  Transfer(const HttpRequest& request, const HttpBodySink& sink) : request(request), sink(sink) {}

  HttpResponse Perform(const std::stop_token& stop) {
    Configure();
    curl_multi_add_handle(multi.get(), easy.get());
    const ScopeExit remove([this] { curl_multi_remove_handle(multi.get(), easy.get()); });
    // The stop request may come from another thread. The wakeup cuts the poll short, so that the
    // loop sees it without waiting out the interval.
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi.get()); });

    for (int running = 1; response.error.empty();) {
      if (const CURLMcode code = curl_multi_perform(multi.get(), &running)) Fail(curl_multi_strerror(code));
      // Checked before curl's result, because hanging up makes curl report a write error that is
      // no failure here.
      if (hasHungUp) return std::move(response);
      if (running == 0) break;
      if (stop.stop_requested()) Fail("the request was cancelled");
      if (Clock::now() - lastArrival > Patience()) Fail("the server has stalled");
      if (response.error.empty()) curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }

    // If the sink threw, its message is already in place and Fail keeps it over curl's own.
    int queued = 0;
    const CURLMsg* end = curl_multi_info_read(multi.get(), &queued);
    if (end && end->data.result != CURLE_OK)
      Fail(errorText[0] ? errorText : curl_easy_strerror(end->data.result));
    return std::move(response);
  }

 private:
  // The value goes through a variable argument list, which does not convert it to the type curl
  // expects. Numbers must therefore be long, as in 1L, or curl_off_t where the option takes that.
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy.get(), option, value);
  }

  void Configure() {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_FAILONERROR, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    Set(CURLOPT_ERRORBUFFER, errorText);
    Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    if (request.body) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      // Curl does not copy these bytes, so the request has to outlive the transfer. The size is
      // given separately, so the body may contain zero bytes.
      Set(CURLOPT_POSTFIELDS, request.body->data());
    }
    for (const std::string& header : request.headers)
      headers.reset(curl_slist_append(headers.release(), header.c_str()));
    Set(CURLOPT_HTTPHEADER, headers.get());
  }

  std::chrono::milliseconds Patience() const {
    // The status stays 0 until a status line arrives. A file has none, so a given `answerTimeout`
    // holds for all of its transfer.
    return response.status == 0 ? request.answerTimeout.value_or(request.stallTimeout) : request.stallTimeout;
  }

  /// The first reason stands.
  void Fail(std::string_view reason) {
    if (response.error.empty()) response.error = reason;
  }

  static size_t OnHeader(char* bytes, size_t, size_t count, Transfer* self) {
    self->lastArrival = Clock::now();
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
      // Each redirect begins a new answer.
      long status = 0;
      curl_easy_getinfo(self->easy.get(), CURLINFO_RESPONSE_CODE, &status);
      // Drops the headers of the answer before, so after a 302 and a 200 only those of the 200
      // remain.
      self->response = {.status = static_cast<int>(status)};
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string name(line.substr(0, colon));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // A name that comes again replaces its earlier value.
      self->response.headers[name] = Trimmed(line.substr(colon + 1));
    } else if (!self->request.wantsBody && Trimmed(line).empty() && self->response.status / 100 == 2) {
      // The blank line closes the headers. Only a 2xx gets here, so a redirect is still followed;
      // returning less than `count` makes curl stop.
      self->hasHungUp = true;
      return 0;
    }
    return count;
  }

  static size_t OnBody(char* bytes, size_t, size_t count, Transfer* self) {
    // An exception must not pass through curl, which is C code, so its message is kept and the
    // transfer fails by the return value.
    try {
      const bool wantsMore = self->sink(self->response, {bytes, count});
      // Taken after the sink returns, so that the time a slow sink needs does not count as a
      // stall.
      self->lastArrival = Clock::now();
      if (wantsMore) return count;
    } catch (const std::exception& error) {
      self->Fail(error.what());
    }
    return CURL_WRITEFUNC_ERROR;
  }

  const HttpRequest& request;
  const HttpBodySink& sink;
  HttpResponse response;
  Clock::time_point lastArrival = Clock::now();
  bool hasHungUp = false;
  char errorText[CURL_ERROR_SIZE] = {};
  // Members are destroyed in reverse order: the easy handle goes first, then the multi handle,
  // then the header list that the easy handle refers to.
  std::unique_ptr<curl_slist, FreeWith<curl_slist_free_all>> headers;
  std::unique_ptr<CURLM, FreeWith<curl_multi_cleanup>> multi{curl_multi_init()};
  std::unique_ptr<CURL, FreeWith<curl_easy_cleanup>> easy{curl_easy_init()};
};

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, const HttpBodySink& sink, std::stop_token stop) {
  // A local static is initialized once, even when several threads make the first call together,
  // and before any handle exists.
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  return Transfer(request, sink).Perform(stop);
}

}  // namespace quarn
