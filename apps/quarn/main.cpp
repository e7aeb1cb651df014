/*
 * Reads the command line of the game player into a HostOptions and runs the host with it. Option
 * callbacks check the screen size and the frame step while the arguments are parsed. The program
 * body then checks the app folder, picks a data folder if none was given, and returns what the
 * host's run gives.
 */
#include <cstdlib>

#include "apps/command_line.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/device/host.h"
#include "engine/reflect/type.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"

namespace quarn {
namespace {

void ParseScreenSize(const std::string& text, HostOptions& options) {
  const std::vector<std::string_view> sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    // A wrong number of parts or a side that is no number becomes 0, so one range check rejects
    // them all: "900", "900x" and "900x1600x2" fail alike.
    const int pixels = sides.size() == 2 ? ParseNumber<int>(sides[index]).value_or(0) : 0;
    if (pixels < 1 || pixels > Screen::kMaxSide)
      throw CLI::ValidationError("--screen", "expected WxH, as in 900x1600");
    return pixels;
  };
  options.screenWidth = side(0);
  options.screenHeight = side(1);
}

void ParseStep(float seconds, HostOptions& options) {
  // The comparison alone would let NaN and infinity through. Zero is accepted.
  if (!std::isfinite(seconds) || seconds < 0) throw CLI::ValidationError("--step", "expected seconds");
  options.step = seconds;
}

/// A folder of its own for each app folder, in the user's data folder.
std::string DefaultDataFolder(const std::string& appFolder) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the data goes below the current
  // folder.
  const std::string base = dataHome && *dataHome ? dataHome : JoinPath(home ? home : ".", ".local/share");
  // Resolving links first gives one name to a folder reached by different paths, and dropping the
  // root avoids a leading underscore: /srv/games/demo becomes srv_games_demo. `canonical` throws
  // if the folder does not exist.
  std::string name = std::filesystem::canonical(appFolder).relative_path();
  std::ranges::replace(name, '/', '_');
  return JoinPath(base, "quarn/" + name);
}

/// What input_script.h reads.
std::string InputFileFormat() {
  std::string keys;
  // Taken from the type description, so the help text follows the enumeration without a second
  // list to maintain.
  for (const Type::Enumerator& key : TypeOf<Key>().enumerators) keys += (keys.empty() ? "" : ", ") + key.name;
  return fmt::format(R"(
An --input file has a line for each event:
  FRAME down|move|up|cancel FINGER X Y
  FRAME key NAME
  FRAME text TEXT
FRAME is the Time.frameCount of the frame that gets the event, and X and Y are pixels of the screen from its
bottom left. TEXT is the rest of the line. Empty lines, and lines that begin with #, are skipped. NAME, in any
case, is one of
  {}
or Back or Esc for Escape, Return for Enter.)",
                     keys);
}

int Main(int argc, char** argv) {
  // The options and callbacks below hold references to this object, so it has to outlive the
  // parsing and the run.
  HostOptions options;
  CLI::App command(
      "Runs a game that quarn-pack has packed. It exits with 2 for bad arguments, with 1 when the start\n"
      "fails before the scripts or the screenshot cannot be saved at the end, else with the code given to\n"
      "App.Quit, else with 1 when the game's launcher or macro file has failed, else with 0.",
      "quarn");
  command.add_option("APP", options.appFolder, "The app folder")->required();
  command.add_option("--data", options.dataFolder,
                     "The writable folder (default: under ~/.local/share/quarn)");
  command.add_option_function<std::string>(
      "--screen", [&](const std::string& text) { ParseScreenSize(text, options); },
      "WxH (default: 900x1600)");
  command.add_flag("--headless", options.isHeadless, "Opens no window");
  command.add_option("--frames", options.frames, "Ends after this many frames")
      ->check(CLI::NonNegativeNumber);
  command.add_option_function<float>(
      "--step", [&](float seconds) { ParseStep(seconds, options); },
      "Fixes the frame delta and runs unthrottled");
  command.add_option("--input", options.inputFile, "Plays touches, keys and text from a file");
  command.add_option("--screenshot", options.screenshotFile, "Saves the last frame as a PNG");
  command.footer(InputFileFormat());

  return RunProgram(command, argc, argv, [&] {
    // Comes before the default data folder is worked out, so a mistyped path gets this message and
    // not the file system's error.
    if (!FileExists(JoinPath(options.appFolder, AssetBundle::kResourcesFile))) {
      throw Error("{} is not an app folder; make one with quarn-pack", options.appFolder);
    }
    if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder(options.appFolder);
    return Host(options).Run();
  });
}

}  // namespace
}  // namespace quarn

int main(int argc, char** argv) { return quarn::Main(argc, argv); }
