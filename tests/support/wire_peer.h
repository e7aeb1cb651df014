/*
 * Plays the remote end of a connection in tests, over real loopback sockets, so that the code
 * under test meets true closes, resets and refusals. A peer comes from listening, accepting or
 * connecting, and owns its descriptor until it is closed or moved from. Once both directions are
 * keyed, each frame travels as an enciphered length and body. The two cipher contexts follow the
 * byte streams, so frames must be sent and read in order. Failed socket calls mostly surface as
 * exceptions.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/error.h"
#include "src/net/pike.h"

namespace quarn {

/// Four little-endian bytes.
inline std::string Word(uint32_t value) {
  // Each conversion to char keeps the low eight bits, so 0x01020304 becomes the bytes 04 03 02 01.
  return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

/// The descriptors and threads of this process.
inline long OpenResources() {
  using std::filesystem::directory_iterator;
  // Listing the descriptors opens one itself, so the sum has meaning only in comparison with
  // another call's.
  return std::distance(directory_iterator("/proc/self/fd"), {}) +
         std::distance(directory_iterator("/proc/self/task"), {});
}

/// A plain blocking socket with a deadline. It shares only the cipher with the code under test.
class WirePeer {
 public:
  static constexpr uint32_t kSeed = 0xC0FFEE;

  /// Bound to a free loopback port. With a negative backlog it does not listen, so it refuses connections.
  static WirePeer Listener(int family = AF_INET, int backlog = 16) {
    WirePeer peer(socket(family, SOCK_STREAM, 0));
    // Port 0 lets the system choose a free one, which `Port` reads back.
    const sockaddr_in v4 = Loopback(0);
    const sockaddr_in6 v6{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
    Check(family == AF_INET ? bind(peer.descriptor, reinterpret_cast<const sockaddr*>(&v4), sizeof v4)
                            : bind(peer.descriptor, reinterpret_cast<const sockaddr*>(&v6), sizeof v6));
    if (backlog >= 0) Check(listen(peer.descriptor, backlog));
    return peer;
  }

  static WirePeer ConnectedTo(int port) {
    WirePeer peer(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(port);
    Check(connect(peer.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return peer;
  }

  // The source is left with -1, so its destructor closes nothing, and the cipher contexts come
  // along so that a keyed stream can go on.
  WirePeer(WirePeer&& other) noexcept
      : descriptor(std::exchange(other.descriptor, -1)), sending(other.sending), receiving(other.receiving) {}
  ~WirePeer() { Close(); }

  // The IPv6 structure has room for either family, and the port lies at the same offset in both.
  int Port() const {
    sockaddr_in6 address{};
    socklen_t length = sizeof address;
    Check(getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length));
    return ntohs(address.sin6_port);
  }

  WirePeer Accept() const { return WirePeer(accept(descriptor, nullptr, nullptr)); }

  /// Of a listener: whether a connection waits to be accepted.
  bool HasCaller() const {
    // The zero timeout makes this a look at the present state, not a wait.
    pollfd watched{descriptor, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
  }

  // Each direction has its own context, so that sending does not disturb the deciphering of what
  // arrives.
  void Key(uint32_t seed) {
    Pike::ctx_init(seed, sending);
    Pike::ctx_init(seed, receiving);
  }

  // The hello goes out in the clear, since it carries the seed. Its length of 8 counts the length
  // word and the seed word.
  void SendHello() {
    Key(kSeed);
    Write(Word(8) + Word(kSeed));
  }

  std::string Enciphered(std::string bytes) {
    Pike::ctx_encode(sending, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }

  // The length counts its own four bytes: a body of 3 bytes is announced as 7.
  std::string Frame(const std::string& body) { return Enciphered(Word(body.size() + 4) + body); }
  void SendFrame(const std::string& body) { Write(Frame(body)); }

  /// The body of the next frame.
  std::string ReceiveFrame() {
    uint32_t length = 0;
    // The lowest byte comes first, so 07 00 00 00 reads as 7 and leaves a body of 3 bytes.
    for (int shift = 0; const uint8_t byte : ReadDeciphered(4)) length |= byte << (8 * shift++);
    return ReadDeciphered(length - 4);
  }

  // `MSG_NOSIGNAL` turns a write to a closed connection into an error; otherwise SIGPIPE would end
  // the test process.
  void Write(std::string_view bytes) const {
    if (send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes))
      throw Error("cannot send");
  }

  /// Waits for the other end to close; false when it sends instead.
  bool SeesClose() const {
    char byte = 0;
    const ssize_t count = recv(descriptor, &byte, 1, 0);
    // A reset counts as a close too. A deadline that passes gives false, just as a received byte
    // does.
    return count == 0 || (count < 0 && errno == ECONNRESET);
  }

  // Swapping in -1 makes a second call, or the destructor after it, do nothing.
  void Close() {
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
  }

  void Reset() {
    // Lingering for zero seconds makes the close drop the connection with a reset instead of the
    // orderly end.
    const linger abruptly{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abruptly, sizeof abruptly);
    Close();
  }

 private:
  explicit WirePeer(int opened) : descriptor(Check(opened)) {
    const timeval deadline{.tv_sec = 30};
    // Both directions get the limit, so a test whose other end stays silent fails after 30 seconds
    // instead of hanging.
    for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) {
      setsockopt(descriptor, SOL_SOCKET, option, &deadline, sizeof deadline);
    }
  }

  static int Check(int result) {
    if (result < 0) throw Error("a socket call failed with {}", errno);
    return result;
  }

  static sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  }

  // `MSG_WAITALL` gathers split packets until `count` bytes are there; an early close or the
  // deadline leaves fewer, which raises the error. The same cipher call serves for both
  // enciphering and deciphering.
  std::string ReadDeciphered(size_t count) {
    std::string bytes(count, '\0');
    if (recv(descriptor, bytes.data(), count, MSG_WAITALL) != std::ssize(bytes))
      throw Error("cannot receive");
    Pike::ctx_encode(receiving, bytes.data(), static_cast<int>(count));
    return bytes;
  }

  int descriptor;
  Pike::Ctx sending;
  Pike::Ctx receiving;
};

}  // namespace quarn
