#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/core/sington_mng.h"
#include "src/net/connection_proxy.h"
#include "src/net/inbox.h"

namespace quarn {

enum class NetEventType { CONNECT, CONNECT_ERROR, CLOSE };

/// The scripts' connection to the game server. Each frame it hands them up to three events, then up to three
/// packets; one that comes up while its function is unset is dropped. It never reconnects by itself.
class KeshNet : public Component, public ISington {
 public:
  Callback<void(NetEventType)> onNetEvent;
  Callback<void(std::shared_ptr<Packet>)> onReceivePacketEvent;

  static KeshNet& Instance() { return SingtonMng::GetMono<KeshNet>(); }

  /// Empties the queues.
  void SingtonInit() override;

  /// Silences and drops the previous connection, then tries the hosts in turn. The outcome is one
  /// `CONNECT_ERROR`, or a `CONNECT` and at most one `CLOSE`, which may also come alone. `CONNECT` follows
  /// the server's hello; with `isEncode` it follows the first packet, the shake, which is not delivered.
  void Connect(std::vector<std::string> hosts, int port, bool isEncode);
  void Connect(const std::string& host, int port, bool isEncode);

  /// Leaves the packet empty. While no connection is established, nothing happens.
  void Send(Packet& packet);

  /// While connecting, this gives up only the host being tried.
  void Close();

 private:
  class Session;

  void Update() override;
  void OnDestroy() override;

  Inbox<NetEventType> eventQueue;
  Inbox<std::shared_ptr<Packet>> packetQueue;
  std::shared_ptr<Session> session;  ///< Last, because its threads fill the queues until it is gone.
};

}  // namespace quarn
