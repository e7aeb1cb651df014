#pragma once

#include <memory>

#include "src/net/lua_packet.h"
#include "src/net/pike.h"
#include "src/net/socket.h"

namespace quarn {

/// The far end of a `ConnectionProxy`, for servers and tools: the side that sends the hello. Its calls block;
/// one thread may send while another receives.
class RemoteEnd {
 public:
  /// Sends the hello, with a fresh seed.
  explicit RemoteEnd(Socket& socket);

  /// Puts the packet's type into its header, and leaves it empty.
  void Send(Packet& packet);

  /// The next packet, with its type read; null when the client has closed.
  std::shared_ptr<LuaPacket> Receive();

 private:
  bool ReadDeciphered(std::span<char> bytes);

  Socket& socket;
  Pike::Ctx sendContext;
  Pike::Ctx receiveContext;
};

}  // namespace quarn
