#pragma once

#include <thread>

#include "src/net/socket.h"

namespace quarn {

/// Stands in for the sample's game server, on loopback, for as long as it lives.
class GameServer {
 public:
  /// Port 0 takes a free one.
  explicit GameServer(int port);
  ~GameServer();

  int Port() const { return listener.LocalAddress().Port(); }

 private:
  void AcceptClients();

  Socket listener;
  std::jthread acceptor;
};

}  // namespace quarn
