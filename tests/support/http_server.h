#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace quarn {

/// A real HTTP server on a free loopback port. Add its routes, then call `Start`.
class HttpServer : public httplib::Server {
 public:
  ~HttpServer() override {
    stop();
    if (thread.joinable()) thread.join();
  }

  /// Gives the base URL, without a closing slash.
  std::string Start() {
    const int port = bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { listen_after_bind(); });
    while (!is_running()) std::this_thread::yield();
    return "http://127.0.0.1:" + std::to_string(port);
  }

 private:
  std::thread thread;
};

}  // namespace quarn
