#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/reflect/callback.h"
#include "src/net/packet.h"
#include "src/net/socket.h"

namespace quarn {

/// One TCP connection: waits for the peer's seed hello, then exchanges enciphered frames on a receive thread
/// and a send thread. Any thread may call it, also from inside its callbacks.
class ConnectionProxy {
 public:
  enum class WorkingStatus { None, Connecting, Working, Close };

  /// Fixed before any thread starts. They run on whichever thread has the news, and none of a connection's
  /// comes after its closing one.
  struct Callbacks {
    /// An error thrown here closes the connection as a read failure.
    Callback<void(std::shared_ptr<Packet>)> onReceiveEvent;
    Callback<void()> onConnectEvent;       ///< The hello has been handled.
    Callback<void()> onConnectErrorEvent;  ///< Closed while connecting.
    Callback<void()> onCloseEvent;         ///< Closed while working.

    Callback<void(std::span<char>)> decodeFunc;  ///< Sees received bytes before they are deciphered.
    Callback<void(std::span<char>)> encodeFunc;  ///< Sees a frame before it is enciphered.

    /// While this holds, nothing is read, which makes the peer wait.
    Callback<bool()> isBacklogged;
  };

  explicit ConnectionProxy(Callbacks callbacks);

  /// Closes without an event, and waits for the threads. Not for the callbacks to call.
  ~ConnectionProxy();

  WorkingStatus Status() const { return status; }

  /// Looks the host up and connects in the background. Closing waits for neither: a lookup left behind runs
  /// on by itself, and its result is thrown away. While too many are left behind, a host that none of them
  /// looks up fails at once.
  void Connect(const std::string& host, int port);

  /// Adopts a connected socket. Sending before its peer's hello is a write failure.
  void SetClient(std::unique_ptr<Socket> client);

  /// Takes the packet's bytes over. While no connection is established, nothing happens.
  void Send(Packet& packet);

  /// Reports at most one event for each connection, however many threads call it.
  void Close();

 private:
  class Link;
  using LinkPtr = std::shared_ptr<Link>;

  /// Makes `next` the current link, ending the previous one without an event.
  void Replace(LinkPtr next, WorkingStatus nextStatus);

  /// Runs `work` under the lock, unless `expected` has been closed or replaced; true when it has run.
  template <class Work>
  bool WhileCurrent(const LinkPtr& expected, Work work);

  /// Runs `work`; an error from it is logged and closes `worked`, if that is still current.
  template <class Work>
  void ClosingOnError(const LinkPtr& worked, Work work);

  template <class Work>
  void StartWorker(const LinkPtr& worked, Work work);

  /// Ends the current link, and gives the event to report once the lock is released.
  Callback<void()> EndLink();

  void Exchange(const LinkPtr& worked);
  void ReceiveHello(const LinkPtr& worked);
  void ReceiveFrame(const LinkPtr& worked);
  void SendFrames(Link& worked) const;

  const Callbacks callbacks;
  const uint32_t maxFrameBytes;
  std::atomic<WorkingStatus> status = WorkingStatus::None;

  std::recursive_mutex mutex;  ///< Guards changes of the status, and all below.
  LinkPtr link;
  std::vector<std::jthread> workers;
  bool isEnding = false;
};

}  // namespace quarn
