#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace quarn {

/// Stands in for the content server and the statistics server, on loopback and on threads of its own. It
/// offers the files of an update folder, with ranges, and prints each event report whose signature is right.
class WebServer {
 public:
  /// Port 0 takes a free one. Without a folder, every file is missing.
  WebServer(int wantedPort, const std::string& contentFolder, const std::string& reportKey);
  ~WebServer();

  int Port() const { return port; }

 private:
  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::jthread listener;
};

}  // namespace quarn
