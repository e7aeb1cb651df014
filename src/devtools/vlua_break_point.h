#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/reflect/event.h"
#include "src/core/sington_mng.h"
#include "src/net/connection_proxy.h"
#include "src/net/console_protocol.h"
#include "src/net/inbox.h"

namespace quarn {

/// A developer's remote console on the loopback address, for one tool at a time. It sends the tool what the
/// scripts print and their errors, and handles one of the tool's packets each frame.
class VluaBreakPoint : public Component, public ISington {
 public:
  /// Where `StartDebug` listens; 0 takes a free port.
  static inline int port = ConsoleProtocol::kPort;

  /// Receives the tool's packets other than Lua text, with the cursor behind their type.
  Callback<void(std::shared_ptr<Packet>)> msgIn;

  static VluaBreakPoint& Instance() { return SingtonMng::GetMono<VluaBreakPoint>(); }
  static void OnRuntimeMethodLoad() { Instance().StartDebug(); }

  ~VluaBreakPoint() override { Stop(); }

  /// Starts listening, unless it does already. A failure is logged.
  void StartDebug();

  /// Sends the tool, if one is connected, a packet of the type `cmd`.
  static void Write(int cmd, std::string_view text) { Instance().SendText(cmd, text); }

  /// The tool's next packet. This holds the main thread, for a debugger at a breakpoint, until one comes;
  /// null when no tool is connected any more.
  static std::shared_ptr<Packet> Read();

  /// Sends the tool an output line, in pieces when it is too long for one packet.
  void LuaLog(std::string_view line);

 private:
  void Update() override;
  void OnDestroy() override { Stop(); }

  void Stop();
  void AcceptTools();
  void AdoptWaitingTool();
  void RunLuaText(Packet& packet);
  void SendText(int type, std::string_view text);
  bool HasTool() const { return client && client->Status() == ConnectionProxy::WorkingStatus::Working; }

  std::unique_ptr<Socket> server;
  std::jthread acceptor;

  std::mutex waitingMutex;
  std::unique_ptr<Socket> waitingTool;  ///< The newest one that is accepted and not yet adopted.

  Inbox<std::shared_ptr<Packet>> packetQueue;
  std::unique_ptr<ConnectionProxy> client;

  ListenerId printListener = 0;
  ListenerId errorListener = 0;
};

}  // namespace quarn
