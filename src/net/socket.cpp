/*
 * Resolves host names on background threads and wraps TCP sockets whose blocking calls can be
 * broken off from another thread. Descriptors are non-blocking; each wait is a poll that also
 * watches an eventfd, which Interrupt makes readable. Nothing here reads that eventfd back, so an
 * interrupted socket stays interrupted. Lookups for the same host and port share one thread and
 * one outcome, and a caller can abandon its wait while the thread runs on.
 */
#include "src/net/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/scoped.h"

namespace quarn {
namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

[[noreturn]] void ThrowSystemError(int code) { throw Error("{}", std::generic_category().message(code)); }

int Checked(int result) {
  if (result < 0) ThrowSystemError(errno);
  return result;
}

// Only meaningful right after a failed call. EAGAIN can follow a successful poll, as readiness may
// be gone by the time of the call.
bool ShouldRetry() { return errno == EAGAIN || errno == EINTR; }

const sockaddr* Raw(const SocketAddress& address) {
  return reinterpret_cast<const sockaddr*>(&address.storage);
}

sockaddr* Raw(SocketAddress& address) { return reinterpret_cast<sockaddr*>(&address.storage); }

void SwitchOn(int descriptor, int level, int option) {
  const int on = 1;
  Checked(setsockopt(descriptor, level, option, &on, sizeof on));
}

}  // namespace

std::vector<SocketAddress> SocketAddress::Resolve(const std::string& host, int port) {
  if (port < 0 || port > UINT16_MAX) throw Error("{} is not a port", port);
  // Without a socket type, getaddrinfo may list the same address once for each type.
  const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
  addrinfo* first = nullptr;
  if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first)) {
    throw Error("cannot resolve {}: {}", host, gai_strerror(failure));
  }
  const std::unique_ptr<addrinfo, FreeWith<freeaddrinfo>> owner(first);

  std::vector<SocketAddress> addresses;
  for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
    SocketAddress& address = addresses.emplace_back();
    std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
  }
  return addresses;
}

int SocketAddress::Port() const {
  // Both families keep the port in the same place.
  sockaddr_in head;
  std::memcpy(&head, &storage, sizeof head);
  return ntohs(head.sin_port);
}

std::string SocketAddress::ToString() const {
  char host[NI_MAXHOST] = "";
  getnameinfo(Raw(*this), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
  return fmt::format("{}:{}", host, Port());
}

/// What the lookup's thread shares with those that wait.
struct NameLookup::Outcome {
  std::mutex mutex;
  std::condition_variable settled;
  // Both are empty while the thread runs; afterwards one of them is set, and that is what Wait
  // looks for.
  std::optional<std::vector<SocketAddress>> addresses;
  std::optional<std::string> failure;
};

/// The lookups whose threads still run, by host and port.
struct NameLookup::Registry {
  /// Never destroyed, since the threads may outlive the program's statics.
  static Registry& Instance() {
    static auto& registry = *new Registry;
    return registry;
  }

  std::mutex mutex;
  std::map<std::pair<std::string, int>, std::shared_ptr<Outcome>> underWay;
};

NameLookup::NameLookup(std::string host, int port) {
  Registry& registry = Registry::Instance();
  // Held to the end of the constructor, so that finding no entry and adding one are a single step.
  // The new thread needs the same lock to remove its entry, and so cannot do so too early.
  const std::lock_guard lock(registry.mutex);
  auto key = std::pair(std::move(host), port);
  if (const auto joined = registry.underWay.find(key); joined != registry.underWay.end()) {
    outcome = joined->second;
    return;
  }
  if (registry.underWay.size() >= kMaxUnderWay) {
    throw Error("cannot resolve {}: {} earlier lookups have not returned yet", key.first, kMaxUnderWay);
  }
  outcome = std::make_shared<Outcome>();
  const auto entry = registry.underWay.emplace(key, outcome).first;
  try {
    // The thread captures the outcome and not this object, which may be gone before the lookup
    // returns.
    std::thread([&registry, outcome = outcome, resolve = resolve, key = std::move(key)] {
      std::optional<std::vector<SocketAddress>> addresses;
      std::optional<std::string> failure;
      try {
        addresses = resolve(key.first, key.second);
      } catch (const std::exception& error) {
        failure = error.what();
      }
      {
        const std::lock_guard lock(registry.mutex);
        // Removed before the outcome is published, so whoever Wait wakes no longer finds this
        // lookup counted. Those who joined earlier hold the outcome themselves. The two locks are
        // never held together.
        registry.underWay.erase(key);
      }
      const std::lock_guard lock(outcome->mutex);
      outcome->addresses = std::move(addresses);
      outcome->failure = std::move(failure);
      outcome->settled.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // Erased through the iterator, since the key may already have been moved into the thread's
    // function.
    registry.underWay.erase(entry);
    throw;
  }
}

int NameLookup::UnderWay() {
  Registry& registry = Registry::Instance();
  const std::lock_guard lock(registry.mutex);
  return static_cast<int>(registry.underWay.size());
}

std::vector<SocketAddress> NameLookup::Wait() const {
  std::unique_lock lock(outcome->mutex);
  // Abandon wakes all who share the outcome, but the flag belongs to one lookup; the others find
  // nothing settled and sleep on.
  outcome->settled.wait(lock, [&] { return isAbandoned || outcome->addresses || outcome->failure; });
  if (isAbandoned) ThrowSystemError(ECANCELED);
  if (outcome->failure) throw Error("{}", *outcome->failure);
  return *outcome->addresses;
}

void NameLookup::Abandon() const {
  const std::lock_guard lock(outcome->mutex);
  isAbandoned = true;
  outcome->settled.notify_all();
}

Socket::Socket() : interruption(Checked(eventfd(0, EFD_CLOEXEC))) {}

Socket::~Socket() {
  if (descriptor >= 0) close(descriptor);
  close(interruption);
}

void Socket::Connect(std::span<const SocketAddress> addresses) {
  for (const SocketAddress& address : addresses) {
    try {
      Open(address);
      // A non-blocking connect normally reports EINPROGRESS and finishes later.
      if (connect(descriptor, Raw(address), address.length) < 0 && errno != EINPROGRESS) {
        ThrowSystemError(errno);
      }
      WaitFor(POLLOUT);
      int failure = 0;
      socklen_t length = sizeof failure;
      // The socket also becomes writable when the attempt has failed; only SO_ERROR tells the two
      // apart.
      Checked(getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &failure, &length));
      if (failure != 0) ThrowSystemError(failure);
      return;
    } catch (const Error&) {
      // Earlier failures are dropped and the next address is tried; the last one's error reaches
      // the caller. An interruption lands here too, but it persists, so the remaining addresses
      // fail as well.
      if (&address == &addresses.back()) throw;
    }
  }
}

void Socket::ListenOnLoopback(int port) {
  const SocketAddress address = SocketAddress::Resolve("127.0.0.1", port).front();
  Open(address);
  // Has an effect only when set before bind.
  SwitchOn(descriptor, SOL_SOCKET, SO_REUSEADDR);
  if (bind(descriptor, Raw(address), address.length) < 0 || listen(descriptor, SOMAXCONN) < 0) {
    // Taken first, since formatting the address makes calls that may change errno.
    const std::string reason = std::generic_category().message(errno);
    throw Error("cannot listen on {}: {}", address.ToString(), reason);
  }
}

std::unique_ptr<Socket> Socket::Accept() {
  while (Poll(POLLIN)) {
    // Made before accepting, so the accepted descriptor has an owner waiting and cannot leak if
    // creating the socket fails.
    auto client = std::make_unique<Socket>();
    const int accepted = accept4(descriptor, Raw(client->peer), &client->peer.length, kSocketFlags);
    // The client may have left between the poll and this call, which is no reason to stop
    // listening.
    if (accepted < 0 && (ShouldRetry() || errno == ECONNABORTED)) continue;
    client->Adopt(Checked(accepted));
    return client;
  }
  return nullptr;
}

// Blocks until the span is full. A smaller result means that the far end has closed; an
// interruption throws.
size_t Socket::Read(std::span<char> bytes) {
  size_t filled = 0;
  while (filled < bytes.size()) {
    WaitFor(POLLIN);
    const ssize_t count = recv(descriptor, bytes.data() + filled, bytes.size() - filled, 0);
    if (count == 0) break;
    if (count > 0) {
      filled += count;
    } else if (!ShouldRetry()) {
      ThrowSystemError(errno);
    }
  }
  return filled;
}

void Socket::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    WaitFor(POLLOUT);
    // MSG_NOSIGNAL turns writing to a closed connection into an error instead of a SIGPIPE, which
    // would by default end the process. A send may take only part of the bytes, and the loop goes
    // on with the rest.
    const ssize_t count = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count >= 0) {
      bytes.remove_prefix(count);
    } else if (!ShouldRetry()) {
      ThrowSystemError(errno);
    }
  }
}

size_t Socket::WaitingBytes() const {
  int count = 0;
  Checked(ioctl(descriptor, FIONREAD, &count));
  return count;
}

void Socket::Pause(std::chrono::milliseconds time) const {
  // Only the eventfd is watched, so arriving data does not shorten the pause.
  pollfd watched{interruption, POLLIN, 0};
  if (poll(&watched, 1, static_cast<int>(time.count())) > 0) ThrowSystemError(ECANCELED);
}

void Socket::Interrupt() const { eventfd_write(interruption, 1); }

SocketAddress Socket::LocalAddress() const {
  SocketAddress address;
  Checked(getsockname(descriptor, Raw(address), &address.length));
  return address;
}

void Socket::Open(const SocketAddress& address) {
  Adopt(Checked(socket(address.storage.ss_family, SOCK_STREAM | kSocketFlags, 0)));
}

// Takes ownership of the descriptor and closes the one before, which lets Connect open a new
// socket for each address. It is stored before the option is set, so the destructor closes it if
// that throws.
void Socket::Adopt(int opened) {
  if (descriptor >= 0) close(descriptor);
  descriptor = opened;
  SwitchOn(descriptor, IPPROTO_TCP, TCP_NODELAY);
}

bool Socket::Poll(short events) const {
  pollfd watched[] = {{interruption, POLLIN, 0}, {descriptor, events, 0}};
  while (poll(watched, std::size(watched), -1) < 0) {
    if (!ShouldRetry()) ThrowSystemError(errno);
  }
  // An interruption wins even when the descriptor is ready too. Errors and hang-ups on the
  // descriptor count as ready, and the call that follows reports them.
  return watched[0].revents == 0;
}

void Socket::WaitFor(short events) const {
  if (!Poll(events)) ThrowSystemError(ECANCELED);
}

}  // namespace quarn
