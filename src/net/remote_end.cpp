/*
 * Runs the end of an enciphered connection that chooses the seed. The constructor sends the seed
 * in the clear and starts two equal keystreams from it; Send advances one and Receive the other,
 * in step with the bytes on the wire.
 */
#include "src/net/remote_end.h"

#include <random>

#include "engine/assets/settings.h"
#include "engine/base/error.h"

namespace quarn {

RemoteEnd::RemoteEnd(Socket& socket) : socket(socket) {
  std::random_device entropy;
  const SeedHello hello{.seed = std::uniform_int_distribution<uint32_t>(1)(entropy)};
  Pike::ctx_init(hello.seed, sendContext);
  Pike::ctx_init(hello.seed, receiveContext);
  socket.Write(BytesOf(hello));
}

void RemoteEnd::Send(Packet& packet) {
  packet.Finish();
  std::string frame = packet.TakeFrame();
  Pike::ctx_encode(sendContext, frame.data(), static_cast<int>(frame.size()));
  socket.Write(frame);
}

std::shared_ptr<LuaPacket> RemoteEnd::Receive() {
  char lengthWord[kLengthWordSize];
  if (!ReadDeciphered(lengthWord)) return nullptr;
  const int64_t length = FromBytes<int32_t>(lengthWord);
  // Checked before the length is used to allocate the body. The smallest frame, 8 bytes, is a bare
  // header.
  if (length < Packet::kHeaderSize || length > Settings::Current().maxFrameBytes) {
    throw Error("a frame claims {} bytes; do both ends have the same pikeConstant?", length);
  }

  std::string body(length - kLengthWordSize, '\0');
  if (!ReadDeciphered(body)) return nullptr;
  std::shared_ptr<LuaPacket> packet = LuaPacket::OfBody(std::move(body));
  packet->SetType(packet->ReadInt());
  return packet;
}

bool RemoteEnd::ReadDeciphered(std::span<char> bytes) {
  // A short read means the stream has ended, so a frame cut off midway also makes Receive return
  // null.
  if (socket.Read(bytes) != bytes.size()) return false;
  Pike::ctx_encode(receiveContext, bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

}  // namespace quarn
