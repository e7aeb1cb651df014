#include "apps/devserver/game_server.h"

#include "engine/base/log.h"

namespace quarn {

GameServer::GameServer(int port) {
  listener.ListenOnLoopback(port);
  acceptor = std::jthread([this] { Guarded([this] { AcceptClients(); }); });
}

GameServer::~GameServer() { listener.Interrupt(); }

void GameServer::AcceptClients() {
  while (const auto client = listener.Accept()) LogInfo("{} connected", client->PeerAddress().ToString());
}

}  // namespace quarn
