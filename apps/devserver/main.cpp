/*
 * Runs the sample's game server and web server in one process until SIGINT or SIGTERM arrives. The
 * signals are blocked before the servers start their threads, the settings are put in use before
 * the web server takes its key from them, and the ports are printed once both listen. Returning
 * destroys the web server first and then the game server.
 */
#include <csignal>
#include <cstdio>
#include <optional>

#include "apps/command_line.h"
#include "apps/devserver/game_server.h"
#include "apps/devserver/web_server.h"
#include "engine/assets/settings.h"

namespace {

constexpr int kDefaultPort = 13200;
constexpr int kDefaultHttpPort = 13280;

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
  // Empty when the option is absent, which differs from a given 0.
  std::optional<int> httpPort;
  std::string gameFolder;
  std::string contentFolder;
  CLI::App command("Serves the sample game on loopback, until it is interrupted or terminated.",
                   "quarn-devserver");
  command.add_option("--port", port, "The game server's port; 0 takes a free one")
      ->check(CLI::Range(0, UINT16_MAX))
      ->capture_default_str();
  command
      .add_option("--game", gameFolder,
                  "A folder with the game's settings.json, for its cipher and report key")
      ->check(CLI::ExistingDirectory);
  command
      .add_option("--http-port", httpPort,
                  fmt::format("The port for content and event reports: {}, or a free one with --port 0",
                              kDefaultHttpPort))
      ->check(CLI::Range(0, UINT16_MAX));
  command.add_option("--content", contentFolder, "The folder to offer, as quarn-pack --update writes it")
      ->check(CLI::ExistingDirectory);

  return RunProgram(command, argc, argv, [&] {
    const sigset_t stopSignals = BlockStopSignals();
    Settings::Use(Settings::Read(gameFolder));
    const GameServer game(port);
    // Without --http-port, --port 0 gives 0 here too and another port gives 13280; a given
    // --http-port is taken as it is.
    const WebServer web(httpPort.value_or(port == 0 ? 0 : kDefaultHttpPort), contentFolder,
                        Settings::Current().reportKey);

    // Whoever started us reads the ports from this line.
    fmt::print("listening game={} http={}\n", game.Port(), web.Port());
    // Output to a pipe is buffered, so the reader would otherwise wait for the ports while we
    // sleep in sigwait.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
  });
}
