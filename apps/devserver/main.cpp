#include <csignal>
#include <cstdio>

#include "apps/command_line.h"
#include "apps/devserver/game_server.h"
#include "engine/assets/settings.h"

namespace {

constexpr int kDefaultPort = 13200;

/// Threads inherit the mask, so with this done first the signals reach `sigwait` alone.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quarn;
  int port = kDefaultPort;
  std::string gameFolder;
  CLI::App command("Serves the sample game on loopback, until it is interrupted or terminated.",
                   "quarn-devserver");
  command.add_option("--port", port, "The game server's port; 0 takes a free one")
      ->check(CLI::Range(0, UINT16_MAX))
      ->capture_default_str();
  command
      .add_option("--game", gameFolder, "A folder with the game's settings.json, if it changes the cipher")
      ->check(CLI::ExistingDirectory);

  return RunProgram(command, argc, argv, [&] {
    const sigset_t stopSignals = BlockStopSignals();
    Settings::Use(Settings::Read(gameFolder));
    const GameServer game(port);

    // Whoever started us reads the ports from this line.
    fmt::print("listening game={}\n", game.Port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
  });
}
