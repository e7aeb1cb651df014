#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/callback.h"

namespace quarn {

/// What to ask of an http, https or file URL. Certificates are verified, and redirects go only to http and
/// https.
struct HttpRequest {
  std::string url;
  std::optional<std::string> body;   ///< Makes it a POST.
  std::vector<std::string> headers;  ///< Each as "Name: value".

  /// The transfer fails when nothing arrives for this long.
  std::chrono::milliseconds stallTimeout = defaultStallTimeout;

  /// Takes the place of `stallTimeout` until the answer begins.
  std::optional<std::chrono::milliseconds> answerTimeout;

  /// False hangs up once the headers of a successful answer are in.
  bool wantsBody = true;

  static inline std::chrono::milliseconds defaultStallTimeout{10'000};
};

/// The answer, apart from its body.
struct HttpResponse {
  int status = 0;                              ///< 0 for a file, and when no answer came.
  std::map<std::string, std::string> headers;  ///< By their names in lower case.
  std::string error;                           ///< Empty on success. A status of 400 or more is an error.
};

/// Takes the next piece of the body, which is never that of an error. Returning false or throwing fails the
/// transfer.
using HttpBodySink = Callback<bool(const HttpResponse& response, std::string_view piece)>;

/// Carries out the request on the calling thread, asleep while it waits. A stop request ends it promptly.
HttpResponse PerformHttp(const HttpRequest& request, const HttpBodySink& sink, std::stop_token stop = {});

}  // namespace quarn
