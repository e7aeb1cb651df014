/*
 * Sends standard input to a game's console line by line as Lua, while the main thread prints the
 * output lines that come back. A second thread does the sending, and both use one RemoteEnd over
 * one socket. At the end of the input the sender asks for a marker packet, and printing stops when
 * that arrives or the connection ends. Leaving Converse then interrupts the socket and joins the
 * sender.
 */
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "apps/command_line.h"
#include "engine/assets/settings.h"
#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "src/net/console_protocol.h"
#include "src/net/remote_end.h"

namespace quarn {
namespace {

/// The game drops what it has not run when its tool leaves. So at the end of the input we have it send a
/// packet of this type, which comes behind all output.
constexpr int kEndOfOutput = 302;

/// Where a game's console listens, once its scripts have asked for it.
constexpr const char* kHost = "127.0.0.1";
constexpr std::string_view kGameMustListen =
    "a game listens once its scripts have called VluaBreakPoint.instance:StartDebug()";

void SendLua(RemoteEnd& game, std::string_view text) {
  Packet packet(ConsoleProtocol::kLuaText);
  packet.WriteString(text);
  game.Send(packet);
}

/// The next bytes of standard input; none at its end, or once a stop is requested.
std::string ReadInput(const std::stop_token& stop) {
  constexpr int kStopCheckMilliseconds = 50;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // The timeout lets a stop be noticed while no input comes, since a plain read would block for as
  // long as nothing is typed.
  while (poll(&input, 1, kStopCheckMilliseconds) <= 0) {
    if (stop.stop_requested()) return {};
  }
  char bytes[BUFSIZ];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  // A failed read gives -1, which becomes 0, so it counts as the end of the input.
  return {bytes, static_cast<size_t>(std::max<ssize_t>(count, 0))};
}

void SendInput(RemoteEnd& game, const std::stop_token& stop) {
  std::string line;
  // A read may end inside a line, so the rest waits in `line`: "a=1\nb" and then "=2\n" send "a=1"
  // and "b=2".
  for (std::string bytes; !(bytes = ReadInput(stop)).empty();) {
    for (const char byte : bytes) {
      if (byte == '\n') {
        SendLua(game, std::exchange(line, {}));
      } else {
        line += byte;
      }
    }
  }
  // ReadInput also gives nothing on a stop, and then nobody waits for the marker.
  if (stop.stop_requested()) return;
  if (!line.empty()) SendLua(game, line);
  SendLua(game, fmt::format("VluaBreakPoint.Write({}, '')", kEndOfOutput));
}

void PrintOutput(RemoteEnd& game) {
  while (const std::shared_ptr<LuaPacket> packet = game.Receive()) {
    if (packet->Type() == kEndOfOutput) return;
    if (packet->Type() != ConsoleProtocol::kOutputLine) continue;
    fmt::print("{}\n", packet->ReadString());
    std::fflush(stdout);
  }
}

void Converse(int port) {
  Socket socket;
  try {
    socket.Connect(SocketAddress::Resolve(kHost, port));
  } catch (const Error& error) {
    throw Error("cannot reach a game's console at {}:{}: {}; {}", kHost, port, error.what(), kGameMustListen);
  }
  RemoteEnd game(socket);
  const std::jthread sender([&](const std::stop_token& stop) {
    try {
      SendInput(game, stop);
    } catch (const std::exception& error) {
      if (!stop.stop_requested()) WriteLog(LogLevel::Error, error.what());
      // Ends the wait in PrintOutput, which has no marker to expect now.
      socket.Interrupt();
    }
  });
  // Locals go in reverse order, so this interrupt comes before the sender's destructor requests a
  // stop and joins, and a blocked send does not hold up the join.
  const ScopeExit wakeSender([&] { socket.Interrupt(); });
  PrintOutput(game);
}

}  // namespace
}  // namespace quarn

int main(int argc, char** argv) {
  using namespace quarn;
  int port = ConsoleProtocol::kPort;
  std::string gameFolder;
  CLI::App command(fmt::format("Runs each line of the input as Lua in a running game, and prints the game's "
                               "output.\nIt connects to {} at --port, where {}.",
                               kHost, kGameMustListen),
                   "quarn-console");
  command.add_option("--port", port, "The port of the game's console, on loopback")
      ->check(CLI::Range(1, UINT16_MAX))
      ->capture_default_str();
  command
      .add_option("--game", gameFolder, "A folder with the game's settings.json, if it changes the cipher")
      ->check(CLI::ExistingDirectory);

  return RunProgram(command, argc, argv, [&] {
    Settings::Use(Settings::Read(gameFolder));
    Converse(port);
    return 0;
  });
}
