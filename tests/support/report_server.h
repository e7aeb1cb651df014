/*
 * Plays the statistics server for a test: the handler stores requests on the server's thread,
 * while the test reads copies under the same mutex. Setting `isDown` makes it answer 500 and keep
 * nothing, so a sender's retries can be tried.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "src/core/cryptograph_helper.h"
#include "tests/support/http_server.h"

namespace quarn {

/// A statistics server on loopback, which keeps the event reports that it accepts.
class ReportServer {
 public:
  static constexpr const char* kKey = "00112233445566778899aabbccddeeff";

  ReportServer() {
    server.Post("/api/stat/prelogin", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex);
      response.status = isDown ? 500 : 200;
      if (!isDown) reports.push_back(request);
    });
    url = server.Start();
  }

  std::vector<httplib::Request> Reports() {
    const std::lock_guard lock(mutex);
    return reports;
  }

  /// Each as "ID NUMBER", followed by " badly signed" when it is.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const httplib::Request& report : Reports()) {
      std::string signedText = kKey;
      // The parameters are sorted by name, so with a=1 and b=2 the hash covers the key followed by
      // "12"; `sig` itself is left out.
      for (const auto& [name, value] : report.params) signedText += name == "sig" ? "" : value;
      const bool isSigned = report.get_param_value("sig") == CryptographHelper::Md5String(signedText);
      events.push_back(report.get_param_value("event_id") + " " + report.get_param_value("event_sn") +
                       (isSigned ? "" : " badly signed"));
    }
    return events;
  }

  std::string url;
  std::atomic<bool> isDown = false;

 private:
  std::mutex mutex;
  std::vector<httplib::Request> reports;
  // Declared last to be destroyed first: its destructor joins the thread that uses `mutex` and
  // `reports`.
  HttpServer server;
};

}  // namespace quarn
