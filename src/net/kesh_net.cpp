#include "src/net/kesh_net.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr int kDeliveriesPerFrame = 3;

/// A host that fails at once moves on to the next from inside its own call, so the list bounds the stack.
constexpr size_t kMaxHosts = 256;

template <class Item>
void Deliver(Inbox<Item>& inbox, const Callback<void(Item)>& receiver) {
  for (int i = 0; i < kDeliveriesPerFrame; ++i) {
    std::optional<Item> item = inbox.Pop();
    if (!item) return;
    receiver(std::move(*item));
  }
}

}  // namespace

QUARN_DESCRIBE(NetEventType) {
  type.Enumerator("CONNECT", NetEventType::CONNECT);
  type.Enumerator("CONNECT_ERROR", NetEventType::CONNECT_ERROR);
  type.Enumerator("CLOSE", NetEventType::CLOSE);
}

QUARN_DESCRIBE(KeshNet, Component) {
  type.StaticProperty("instance", &KeshNet::Instance);
  type.Field("onNetEvent", &KeshNet::onNetEvent, Scripts);
  type.Field("onReceivePacketEvent", &KeshNet::onReceivePacketEvent, Scripts);
  type.Method("SingtonInit", &KeshNet::SingtonInit);
  type.Method("Connect", Overload<const std::string&, int, bool>(&KeshNet::Connect));
  type.Method("Connect", Overload<std::vector<std::string>, int, bool>(&KeshNet::Connect));
  type.Method("Send", &KeshNet::Send);
  type.Method("Close", &KeshNet::Close);
}

/// All that belongs to one call of `Connect`. The proxy's callbacks come one after the other, on any thread.
class KeshNet::Session {
 public:
  Session(KeshNet& net, std::vector<std::string> hosts, int port, bool isEncode)
      : net(net), hosts(std::move(hosts)), port(port), awaitsShake(isEncode) {}

  ConnectionProxy& Proxy() { return proxy; }

  void TryNextHost() {
    if (nextHost == hosts.size()) return net.eventQueue.Push(NetEventType::CONNECT_ERROR);
    proxy.Connect(hosts[nextHost++], port);
  }

 private:
  void OnHello() {
    if (!awaitsShake) net.eventQueue.Push(NetEventType::CONNECT);
  }

  void OnPacket(const std::shared_ptr<Packet>& packet) {
    if (!awaitsShake) return net.packetQueue.Push(packet, packet->Size());
    // The word means nothing to us, but a shake without it is a read failure.
    packet->ReadUInt();
    awaitsShake = false;
    net.eventQueue.Push(NetEventType::CONNECT);
  }

  KeshNet& net;
  const std::vector<std::string> hosts;
  const int port;
  size_t nextHost = 0;
  bool awaitsShake;

  /// Last, because its threads use the rest until it is gone.
  ConnectionProxy proxy{{
      .onReceiveEvent = [this](const std::shared_ptr<Packet>& packet) { OnPacket(packet); },
      .onConnectEvent = [this] { OnHello(); },
      .onConnectErrorEvent = [this] { TryNextHost(); },
      .onCloseEvent = [this] { net.eventQueue.Push(NetEventType::CLOSE); },
      .isBacklogged = [this] { return net.packetQueue.IsBacklogged(); },
  }};
};

void KeshNet::SingtonInit() {
  eventQueue.Clear();
  packetQueue.Clear();
}

void KeshNet::Connect(std::vector<std::string> hosts, int port, bool isEncode) {
  if (hosts.size() > kMaxHosts) throw Error("{} hosts are more than the {} allowed", hosts.size(), kMaxHosts);
  session = std::make_shared<Session>(*this, std::move(hosts), port, isEncode);
  session->TryNextHost();
}

void KeshNet::Connect(const std::string& host, int port, bool isEncode) {
  Connect(std::vector{host}, port, isEncode);
}

void KeshNet::Send(Packet& packet) {
  if (session) session->Proxy().Send(packet);
}

void KeshNet::Close() {
  if (session) session->Proxy().Close();
}

void KeshNet::Update() {
  Deliver(eventQueue, onNetEvent);
  Deliver(packetQueue, onReceivePacketEvent);
}

void KeshNet::OnDestroy() {
  session.reset();
  SingtonInit();
}

}  // namespace quarn
