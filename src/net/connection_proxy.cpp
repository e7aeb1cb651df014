#include "src/net/connection_proxy.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <optional>

#include "engine/assets/settings.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "src/net/lua_packet.h"
#include "src/net/pike.h"

namespace quarn {
namespace {

constexpr std::chrono::milliseconds kBacklogPause{5};

/// Reads the hello or a length word.
void ReadHead(Socket& socket, std::span<char> bytes) {
  size_t count = 0;
  try {
    count = socket.Read(bytes);
  } catch (const Error& error) {
    throw Error("[NET] stream.Read, catch:{}", error.what());
  }
  if (count != bytes.size()) {
    throw Error("[NET]  stream.Read, Error nread({}) != size_int({}) ", count, bytes.size());
  }
}

/// Runs `work`, whose failure counts as one to read a frame's body.
template <class Work>
auto AsBodyRead(Work work) {
  try {
    return work();
  } catch (const Error& error) {
    throw Error("[NET] stream.Read, Error {} ", error.what());
  }
}

std::string ReadBody(Socket& socket, int64_t length) {
  std::string body(std::max<int64_t>(length, 0), '\0');
  const size_t count = AsBodyRead([&] { return socket.Read(body); });
  if (std::cmp_not_equal(count, length)) {
    throw Error("[NET] stream.Read, Error nread({}) != len({}) ", count, length);
  }
  return body;
}

}  // namespace

/// One attempt to connect, and the connection that comes of it. Its threads hold it, so the socket is closed
/// when the last of them has let go, and never under one that still uses it.
class ConnectionProxy::Link {
 public:
  /// A frame to send, and the seed of a new keystream if one starts with it.
  struct Outgoing {
    std::string frame;
    std::optional<uint32_t> newSeed;
  };

  /// Keys the frames that the send thread has not begun yet.
  void KeySending(uint32_t seed) {
    const std::lock_guard lock(mutex);
    newSeed = seed;
  }

  void Queue(std::string frame) {
    const std::lock_guard lock(mutex);
    sendQueue.push_back(std::move(frame));
    changed.notify_one();
  }

  /// Waits for a frame; none once the link has ended.
  std::optional<Outgoing> NextToSend() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return hasEnded || !sendQueue.empty(); });
    if (hasEnded) return std::nullopt;
    Outgoing next{std::move(sendQueue.front()), std::exchange(newSeed, std::nullopt)};
    sendQueue.pop_front();
    return next;
  }

  /// Wakes both threads, whatever they wait for.
  void End() {
    if (socket) socket->Interrupt();
    if (lookup) lookup->Abandon();
    const std::lock_guard lock(mutex);
    hasEnded = true;
    changed.notify_one();
  }

  std::unique_ptr<Socket> socket;    ///< Set under the proxy's lock, before the threads start.
  std::optional<NameLookup> lookup;  ///< Likewise; of the host being connected to.
  Pike::Ctx receiveContext;          ///< The receive thread's alone.

 private:
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> sendQueue;
  std::optional<uint32_t> newSeed;
  bool hasEnded = false;
};

ConnectionProxy::ConnectionProxy(Callbacks callbacks)
    : callbacks(std::move(callbacks)), maxFrameBytes(Settings::Current().maxFrameBytes) {}

ConnectionProxy::~ConnectionProxy() {
  {
    const std::lock_guard lock(mutex);
    EndLink();
    isEnding = true;
  }
  // No link becomes current from here on, so no worker is added.
  workers.clear();
}

template <class Work>
bool ConnectionProxy::WhileCurrent(const LinkPtr& expected, Work work) {
  const std::lock_guard lock(mutex);
  if (link != expected) return false;
  work();
  return true;
}

template <class Work>
void ConnectionProxy::ClosingOnError(const LinkPtr& worked, Work work) {
  Callback<void()> event;
  try {
    work();
  } catch (const std::exception& error) {
    WhileCurrent(worked, [&] {
      LogInfo("[CONNECT ERROR]{}", error.what());
      event = EndLink();
    });
  }
  Guarded(event);
}

template <class Work>
void ConnectionProxy::StartWorker(const LinkPtr& worked, Work work) {
  WhileCurrent(worked, [&] {
    workers.emplace_back([this, worked, work] { ClosingOnError(worked, [&] { work(worked); }); });
  });
}

void ConnectionProxy::Connect(const std::string& host, int port) {
  const auto attempt = std::make_shared<Link>();
  attempt->KeySending(Settings::Current().preHelloSeed);
  Replace(attempt, WorkingStatus::Connecting);
  LogInfo("[KeshNet.Connect] Connect({}:{})", host, port);

  ClosingOnError(attempt, [&] {
    const bool isCurrent = WhileCurrent(attempt, [&] {
      attempt->socket = std::make_unique<Socket>();
      // A lookup may take minutes, and nothing can cut it short, so closing leaves it behind instead.
      attempt->lookup.emplace(host, port);
    });
    if (!isCurrent) return;

    StartWorker(attempt, [this](const LinkPtr& worked) {
      const std::vector<SocketAddress> addresses = worked->lookup->Wait();
      const bool hasIpv6 = std::ranges::any_of(addresses, &SocketAddress::IsIpv6);
      LogInfo("[KeshNet.Connect]client.BeginConnect {}async...", hasIpv6 ? "ipv6 " : "");
      worked->socket->Connect(addresses);
      if (!WhileCurrent(worked, [&] { status = WorkingStatus::Working; })) return;
      LogInfo("[KeshNet.Connect]client Connected...");
      Exchange(worked);
    });
  });
}

void ConnectionProxy::SetClient(std::unique_ptr<Socket> client) {
  const auto adopted = std::make_shared<Link>();
  adopted->socket = std::move(client);
  Replace(adopted, WorkingStatus::Working);
  StartWorker(adopted, [this](const LinkPtr& worked) { Exchange(worked); });
}

void ConnectionProxy::Send(Packet& packet) {
  const std::lock_guard lock(mutex);
  if (status == WorkingStatus::Working && packet.Size() > 0) link->Queue(packet.TakeFrame());
}

void ConnectionProxy::Close() {
  std::unique_lock lock(mutex);
  const Callback<void()> event = EndLink();
  lock.unlock();
  event();
}

void ConnectionProxy::Replace(LinkPtr next, WorkingStatus nextStatus) {
  const std::lock_guard lock(mutex);
  if (isEnding) return;
  EndLink();
  link = std::move(next);
  status = nextStatus;
}

Callback<void()> ConnectionProxy::EndLink() {
  if (!link) return {};
  std::exchange(link, nullptr)->End();
  const bool wasWorking = status.exchange(WorkingStatus::Close) == WorkingStatus::Working;
  return wasWorking ? callbacks.onCloseEvent : callbacks.onConnectErrorEvent;
}

/// The life of the receive thread, which ends with the error that a closed link gives its next read.
void ConnectionProxy::Exchange(const LinkPtr& worked) {
  // A hello that has already arrived must not lose a race against the first frame to send.
  const bool hasHelloArrived = worked->socket->WaitingBytes() >= sizeof(SeedHello);
  if (hasHelloArrived) ReceiveHello(worked);
  StartWorker(worked, [this](const LinkPtr& sending) { SendFrames(*sending); });
  if (!hasHelloArrived) ReceiveHello(worked);

  for (;;) {
    while (callbacks.isBacklogged()) worked->socket->Pause(kBacklogPause);
    ReceiveFrame(worked);
  }
}

void ConnectionProxy::ReceiveHello(const LinkPtr& worked) {
  char bytes[sizeof(SeedHello)];
  ReadHead(*worked->socket, bytes);
  const auto hello = FromBytes<SeedHello>(bytes);
  if (hello.length != sizeof hello) throw Error("[NET] the hello starts with {}, not 8", hello.length);
  if (hello.seed == 0) throw Error("[NET] the hello's seed is 0");

  Pike::ctx_init(hello.seed, worked->receiveContext);
  worked->KeySending(hello.seed);
  LogInfo("[KeshNet.Connect]client Shake Finish...");
  WhileCurrent(worked, callbacks.onConnectEvent);
}

void ConnectionProxy::ReceiveFrame(const LinkPtr& worked) {
  const auto decipher = [&](std::span<char> bytes) {
    callbacks.decodeFunc(bytes);
    Pike::ctx_encode(worked->receiveContext, bytes.data(), static_cast<int>(bytes.size()));
  };

  char lengthWord[kLengthWordSize];
  ReadHead(*worked->socket, lengthWord);
  decipher(lengthWord);
  const int64_t length = FromBytes<int32_t>(lengthWord);
  if (length > maxFrameBytes) {
    throw Error("[NET] a frame of {} bytes is longer than the {} allowed", length, maxFrameBytes);
  }

  std::string body = ReadBody(*worked->socket, length - kLengthWordSize);
  decipher(body);
  AsBodyRead(
      [&] { WhileCurrent(worked, [&] { callbacks.onReceiveEvent(LuaPacket::OfBody(std::move(body))); }); });
}

void ConnectionProxy::SendFrames(Link& worked) const {
  std::optional<Pike::Ctx> context;
  while (auto next = worked.NextToSend()) {
    if (next->newSeed) Pike::ctx_init(*next->newSeed, context.emplace());
    if (!context) throw Error("a packet was sent before the peer's hello");
    std::string& frame = next->frame;
    callbacks.encodeFunc(frame);
    Pike::ctx_encode(*context, frame.data(), static_cast<int>(frame.size()));
    worked.socket->Write(frame);
  }
}

}  // namespace quarn
