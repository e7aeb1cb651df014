/*
 * Answers clients on loopback with canned game data. An acceptor thread takes connections and
 * keeps one Visit for each, whose own thread reads a request, lets a Player answer it and sends
 * the reply. Shutdown runs through the sockets: interrupting the listener ends AcceptClients,
 * whose list of visits then interrupts and joins each client's thread.
 */
#include "apps/devserver/game_server.h"

#include <list>
#include <map>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/lua_runtime.h"
#include "engine/reflect/convert.h"
#include "src/net/remote_end.h"

namespace quarn {
namespace {

using Message = std::map<std::string, Value>;

/// One player's side of the conversation.
class Player {
 public:
  // By value, since looking up a missing key with `[]` inserts it.
  Value Answer(Message request) {
    const std::string kind = request["kind"].AsString();
    if (kind == "login") return LogIn(request["name"].AsString());
    if (kind == "chat") return Value::Map{{"kind", "chat"}, {"from", name}, {"text", request["text"]}};
    return Value::Map{{"kind", "error"}, {"text", "unknown kind: " + kind}};
  }

 private:
  Value LogIn(const std::string& newName) {
    name = newName;
    const Value resources = Value::Map{{"gold", 12500}, {"food", 8400}, {"wood", 6200}, {"gems", 320}};
    return Value::Map{{"kind", "welcome"}, {"name", name}, {"level", 12}, {"resources", resources}};
  }

  // Stands as the sender of chat until a login replaces it.
  std::string name = "Stranger";
};

void Serve(Socket& socket) {
  RemoteEnd client(socket);
  Player player;
  // Tables are read into a Lua state and written from one, which belongs to this thread.
  const auto tables = std::make_shared<LuaRuntime>();
  while (const std::shared_ptr<LuaPacket> request = client.Receive()) {
    const auto copies = FromValue<std::vector<Message>>(request->ReadTableInto(*tables));
    LuaPacket reply(request->Type());
    reply.WriteTableOf(*tables, player.Answer(At(copies, 0)));
    client.Send(reply);
  }
}

/// Serves a client on a thread of its own, until it leaves or this is destroyed.
class Visit {
 public:
  // The thread holds the only lasting reference to the socket, so the weak one here expires when
  // the thread ends. `socket` is declared first and so is set before `client` is moved away.
  explicit Visit(std::shared_ptr<Socket> client) : socket(client), serving(&Run, std::move(client)) {}

  ~Visit() {
    if (const std::shared_ptr<Socket> open = socket.lock()) open->Interrupt();
  }

  bool IsOver() const { return socket.expired(); }

 private:
  static void Run(const std::shared_ptr<Socket>& client) {
    const std::string address = client->PeerAddress().ToString();
    try {
      Serve(*client);
    } catch (const std::exception& error) {
      LogInfo("{} dropped: {}", address, error.what());
    }
  }

  std::weak_ptr<Socket> socket;
  std::jthread serving;
};

}  // namespace

// Listens before the thread starts, so Port() can answer as soon as this returns.
GameServer::GameServer(int port) {
  listener.ListenOnLoopback(port);
  acceptor = std::jthread([this] { Guarded([this] { AcceptClients(); }); });
}

GameServer::~GameServer() { listener.Interrupt(); }

void GameServer::AcceptClients() {
  std::list<Visit> visits;
  while (std::unique_ptr<Socket> client = listener.Accept()) {
    // Finished visits are cleared only when another client comes.
    visits.remove_if([](const Visit& visit) { return visit.IsOver(); });
    visits.emplace_back(std::move(client));
  }
}

}  // namespace quarn
