#include "apps/devserver/web_server.h"

#include <httplib.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "src/core/hasher.h"

namespace quarn {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kReportPath = "/api/stat/prelogin";
constexpr size_t kMaxRequestBytes = 1 << 20;

/// An update folder is flat, so a name is all that a path may hold.
constexpr const char* kFilePath = R"(/([\w-][\w.-]*))";

enum Status { kForbidden = 403, kNotFound = 404, kRangeNotSatisfiable = 416 };

/// The library takes ranges as they come. False when one lies outside the file.
bool FitRanges(httplib::Ranges& ranges, ssize_t size) {
  for (auto& [first, last] : ranges) {
    if (first < 0) first = std::max<ssize_t>(size - std::exchange(last, -1), 0);
    if (first >= size) return false;
    if (last < 0 || last >= size) last = size - 1;
  }
  return true;
}

void ServeFile(const std::string& path, httplib::Ranges& ranges, httplib::Response& response) {
  const auto file = std::make_shared<std::ifstream>(path, std::ios::binary | std::ios::ate);
  const ssize_t size = FileExists(path) ? static_cast<ssize_t>(file->tellg()) : -1;
  if (size < 0 || !FitRanges(ranges, size)) {
    response.status = size < 0 ? kNotFound : kRangeNotSatisfiable;
    ranges.clear();
    return;
  }
  if (size == 0) return;
  response.set_content_provider(size, "application/octet-stream",
                                [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                  std::array<char, 64 * 1024> piece;
                                  length = std::min(length, piece.size());
                                  file->seekg(static_cast<std::streamoff>(offset));
                                  return file->read(piece.data(), static_cast<std::streamsize>(length)) &&
                                         sink.write(piece.data(), length);
                                });
}

/// The MD5 of the key and the values of the other fields, in the order of their names.
bool IsSigned(const httplib::Request& report, const std::string& key) {
  Hasher hasher(Hasher::Algorithm::Md5);
  hasher.Add(key);
  for (const auto& [name, value] : report.params) {
    if (name != "sig") hasher.Add(value);
  }
  return hasher.Finish() == report.get_param_value("sig");
}

void AcceptReport(const httplib::Request& report, const std::string& key, httplib::Response& response) {
  const std::string id = report.get_param_value("event_id");
  if (!IsSigned(report, key)) {
    LogWarning("refused the event {}: its signature is wrong", id);
    response.status = kForbidden;
    return;
  }
  const std::string info = report.get_param_value("event_info");
  fmt::print("event {} {}{}{}\n", id, report.get_param_value("event_sn"), info.empty() ? "" : " ", info);
  std::fflush(stdout);
  response.set_content("ok", "text/plain");
}

/// The library would also let a second server share the port, each getting half of the requests.
void ReuseAddressOnly(int socket) {
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace

WebServer::WebServer(int wantedPort, const std::string& contentFolder, const std::string& reportKey)
    : server(std::make_unique<httplib::Server>()) {
  server->set_socket_options(&ReuseAddressOnly)
      .set_tcp_nodelay(true)
      .set_payload_max_length(kMaxRequestBytes);
  if (!contentFolder.empty()) {
    server->Get(kFilePath, [contentFolder](const httplib::Request& request, httplib::Response& response) {
      ServeFile(JoinPath(contentFolder, request.matches.str(1)), const_cast<httplib::Ranges&>(request.ranges),
                response);
    });
  }
  server->Post(kReportPath, [reportKey](const httplib::Request& request, httplib::Response& response) {
    AcceptReport(request, reportKey, response);
  });

  port = wantedPort == 0 ? server->bind_to_any_port(kLoopback)
                         : (server->bind_to_port(kLoopback, wantedPort) ? wantedPort : -1);
  if (port < 0) throw Error("cannot listen for HTTP on port {}", wantedPort);
  listener = std::jthread([this] { server->listen_after_bind(); });
  // A server that is not running yet would miss its stop.
  while (!server->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() { server->stop(); }

}  // namespace quarn
