/*
 * Builds a game's content in two stages: the source folder is read and checked in full, and only
 * then is a package written, either the app folder or, with --update, the flat one for a content
 * server.
 */
#include <filesystem>

#include "apps/command_line.h"
#include "apps/pack/game_source.h"
#include "apps/pack/package.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/scene/frame_loop.h"

int main(int argc, char** argv) {
  using namespace quarn;
  std::string sourceFolder;
  std::string outFolder;
  bool isUpdate = false;
  CLI::App command("Builds a game's content from its source folder.", "quarn-pack");
  command.add_option("SOURCE", sourceFolder, "The game's source folder")->required();
  command.add_option("OUT", outFolder, "The folder to write")->required();
  command.add_flag("--update", isUpdate, "Writes the flat folder for a content server, not the app folder");

  return RunProgram(command, argc, argv, [&] {
    // Declared first, so it runs after `source` is gone, also when an error is thrown.
    const ScopeExit shutdown(&FrameLoop::Shutdown);
    const GameSource source = GameSource::Read(sourceFolder);
    // Compares the folders themselves, so "game" and "./game" count as the same.
    if (FolderExists(outFolder) && std::filesystem::equivalent(sourceFolder, outFolder)) {
      throw Error("{} is the source folder, whose settings the package would replace", outFolder);
    }
    WritePackage(isUpdate ? MakeUpdate(source) : MakeApp(source), outFolder);
    return 0;
  });
}
