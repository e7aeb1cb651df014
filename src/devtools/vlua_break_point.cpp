#include "src/devtools/vlua_break_point.h"

#include "engine/base/log.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// As much of a line as one packet takes, without cutting a character in two.
std::string_view FirstPiece(std::string_view line) {
  constexpr size_t kMaxContinuationBytes = 3;
  const auto continuesAt = [&](size_t at) { return at < line.size() && (line[at] & 0xC0) == 0x80; };
  size_t end = Packet::kMaxStringBytes;
  while (continuesAt(end) && end > Packet::kMaxStringBytes - kMaxContinuationBytes) --end;
  return line.substr(0, end);
}

}  // namespace

QUARN_DESCRIBE(VluaBreakPoint, Component) {
  type.StaticProperty("instance", &VluaBreakPoint::Instance);
  type.Field("msgIn", &VluaBreakPoint::msgIn, ScriptsWrite);
  type.Method("SingtonInit", [](VluaBreakPoint& self) { self.SingtonInit(); });
  type.Method("StartDebug", &VluaBreakPoint::StartDebug);
  type.StaticMethod("Write", &VluaBreakPoint::Write);
  type.StaticMethod("Read", &VluaBreakPoint::Read);
}

void VluaBreakPoint::StartDebug() {
  LogInfo("===========VluaBreakPoint START=========");
  if (server) return;
  Guarded([this] {
    auto listener = std::make_unique<Socket>();
    listener->ListenOnLoopback(port);
    LogInfo("{}", listener->LocalAddress().ToString());
    server = std::move(listener);
    acceptor = std::jthread([this] { Guarded([this] { AcceptTools(); }); });

    const auto forward = [this](const std::string& line) { LuaLog(line); };
    printListener = LuaState::printHook.AddListener(forward);
    errorListener = LuaState::errorHook.AddListener(forward);
  });
}

std::shared_ptr<Packet> VluaBreakPoint::Read() {
  VluaBreakPoint& console = Instance();
  return console.packetQueue.PopWaitingWhile([&] { return console.HasTool(); }).value_or(nullptr);
}

void VluaBreakPoint::LuaLog(std::string_view line) {
  do {
    const std::string_view piece = FirstPiece(line);
    SendText(ConsoleProtocol::kOutputLine, piece);
    line.remove_prefix(piece.size());
  } while (!line.empty());
}

void VluaBreakPoint::Update() {
  if (!HasTool()) AdoptWaitingTool();

  const std::shared_ptr<Packet> packet = packetQueue.Pop().value_or(nullptr);
  if (!packet) return;
  if (packet->Type() == ConsoleProtocol::kLuaText) {
    RunLuaText(*packet);
  } else {
    msgIn(packet);
  }
}

void VluaBreakPoint::Stop() {
  if (!server) return;
  LuaState::printHook.RemoveListener(printListener);
  LuaState::errorHook.RemoveListener(errorListener);
  server->Interrupt();
  acceptor = {};
  server.reset();
  waitingTool.reset();
  client.reset();
  packetQueue.Clear();
}

void VluaBreakPoint::AcceptTools() {
  while (std::unique_ptr<Socket> tool = server->Accept()) {
    const std::lock_guard lock(waitingMutex);
    LogInfo("{} Connected!", tool->PeerAddress().ToString());
    waitingTool = std::move(tool);
  }
}

void VluaBreakPoint::AdoptWaitingTool() {
  const std::lock_guard lock(waitingMutex);
  if (!waitingTool) return;
  LogInfo("==============Debugger Connected==============");
  const auto receive = [this](const std::shared_ptr<Packet>& packet) {
    packet->SetType(packet->ReadInt());
    packetQueue.Push(packet, packet->Size());
  };
  client = std::make_unique<ConnectionProxy>(ConnectionProxy::Callbacks{
      .onReceiveEvent = receive,
      .onCloseEvent = [this] { packetQueue.Clear(); },
      .isBacklogged = [this] { return packetQueue.IsBacklogged(); },
  });
  client->SetClient(std::move(waitingTool));
}

void VluaBreakPoint::RunLuaText(Packet& packet) {
  try {
    LuaState::Main().Run(packet.ReadString(), "console");
  } catch (const Error& error) {
    // It has not compiled; an error while it runs goes to the tool through the error hook.
    LuaLog(error.what());
  }
}

void VluaBreakPoint::SendText(int type, std::string_view text) {
  if (!HasTool()) return;
  Packet packet(type);
  packet.WriteString(text);
  packet.Finish();
  client->Send(packet);
}

}  // namespace quarn
