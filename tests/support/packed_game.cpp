/*
 * Turns sources held in memory into a packed game by writing them to a scratch folder and running
 * the packer on it as a separate program. `InstallGame` packs into the folder of the running
 * engine, so the host must already have set `App::appFolder`.
 */
#include "tests/support/packed_game.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/error.h"
#include "engine/scene/app.h"
#include "src/content/app_config.h"
#include "src/content/atlas_relative.h"
#include "tests/support/programs.h"
#include "tests/support/scratch_folder.h"

namespace quarn {

void PackGame(const SourceFiles& files, const std::string& outFolder, std::string_view options) {
  const ScratchFolder source;
  // Written first, so that a launcher among `files` overwrites it.
  source.Write("scripts/launcher.lua", "");
  for (const auto& [path, bytes] : files) source.Write(path, bytes);
  const ProgramResult packed =
      RunCommand(fmt::format("quarn-pack '{}' '{}' {}", source / "", outFolder, options));
  if (packed.exitCode != 0) throw Error("quarn-pack exited with {}: {}", packed.exitCode, packed.err);
}

void InstallGame(const SourceFiles& files) {
  PackGame(files, App::appFolder);
  // It was opened while the app folder was still empty.
  AssetBundle::Resources().Unload(true);
  // Both follow the unloading, since the old bundle knows nothing of the packed files.
  AtlasRelative::Init();
  AppConfig::Init();
}

std::string SolidSvg(int width, int height, std::string_view color) {
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"><rect width="{0}" height="{1}" fill="{2}"/></svg>)",
      width, height, color);
}

}  // namespace quarn
