#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quarn {

/// The contents of a game's source files, by paths such as "assets/row.json" or "atlases/ui/icon.svg".
using SourceFiles = std::map<std::string, std::string>;

/// Runs quarn-pack on these files, with an empty launcher unless they have one. A failure is an error.
void PackGame(const SourceFiles& files, const std::string& outFolder, std::string_view options = "");

/// Packs a game into the running engine's app folder and loads its atlas index and manifest, so that its
/// assets and sprites load by name.
void InstallGame(const SourceFiles& files);

/// A picture of one colour, given as in "#ff0000".
std::string SolidSvg(int width, int height, std::string_view color);

}  // namespace quarn
