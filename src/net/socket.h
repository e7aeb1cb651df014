#pragma once

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/callback.h"

namespace quarn {

/// An IPv4 or IPv6 address with its port.
struct SocketAddress {
  /// Blocks while the name is looked up. A host without addresses is an error.
  static std::vector<SocketAddress> Resolve(const std::string& host, int port);

  bool IsIpv6() const { return storage.ss_family == AF_INET6; }
  int Port() const;

  /// As in "127.0.0.1:80".
  std::string ToString() const;

  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
};

/// A name lookup on a thread of its own, which nobody waits for, since the system's lookup cannot be cut
/// short. An abandoned lookup runs on to its end and its result is thrown away; its thread touches nothing
/// but the result and the list of lookups under way, so it may outlive whoever started it.
///
/// A lookup of a host and port that are being looked up already joins that one, abandoned or not, so that
/// asking again and again takes no more threads. At most `kMaxUnderWay` lookups run at once; another fails
/// at once, and starts no thread.
class NameLookup {
 public:
  using Resolver = Callback<std::vector<SocketAddress>(const std::string& host, int port)>;

  static constexpr int kMaxUnderWay = 8;

  /// How names are looked up. Tests put a slow one here; change it only while no lookup is being started.
  static inline Resolver resolve = &SocketAddress::Resolve;

  /// Starts the lookup, or joins the one under way.
  NameLookup(std::string host, int port);
  NameLookup(const NameLookup&) = delete;
  NameLookup& operator=(const NameLookup&) = delete;

  /// How many run, the abandoned ones included.
  static int UnderWay();

  /// Waits for the addresses; the lookup's failure, or `Abandon`, is an error.
  std::vector<SocketAddress> Wait() const;

  /// Makes `Wait` fail, the present one and all later ones, but not those of others who joined the lookup.
  /// Any thread may call this.
  void Abandon() const;

 private:
  struct Outcome;
  struct Registry;

  std::shared_ptr<Outcome> outcome;
  mutable bool isAbandoned = false;  ///< Guarded by the outcome's mutex.
};

/// A TCP socket whose blocking calls can be cut short from another thread. One thread may read while another
/// writes. Failures are errors, never signals.
class Socket {
 public:
  Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket();

  /// Tries the addresses in turn. Small writes are sent without delay.
  void Connect(std::span<const SocketAddress> addresses);

  /// Port 0 takes a free one.
  void ListenOnLoopback(int port);

  /// Null once interrupted.
  std::unique_ptr<Socket> Accept();

  /// Fills `bytes`, and gives their count; a smaller one when the peer has closed first.
  size_t Read(std::span<char> bytes);

  void Write(std::string_view bytes);

  /// How much can be read without waiting.
  size_t WaitingBytes() const;

  /// Waits without reading.
  void Pause(std::chrono::milliseconds time) const;

  /// Makes every wait fail, the present ones and all later ones. Any thread may call this.
  void Interrupt() const;

  SocketAddress LocalAddress() const;

  /// Of an accepted socket.
  const SocketAddress& PeerAddress() const { return peer; }

 private:
  void Open(const SocketAddress& address);
  void Adopt(int opened);

  /// False when interrupted.
  bool Poll(short events) const;
  void WaitFor(short events) const;

  int descriptor = -1;
  int interruption;  ///< Becomes readable, and stays so, with `Interrupt`.
  SocketAddress peer;
};

}  // namespace quarn
