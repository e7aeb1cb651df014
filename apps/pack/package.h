#pragma once

#include <map>
#include <string>

#include "apps/pack/game_source.h"

namespace quarn {

/// The bytes of the files to write, by their paths inside the output folder.
using Package = std::map<std::string, std::string>;

/// The read-only app folder.
Package MakeApp(const GameSource& source);

/// The flat folder that a content server offers.
Package MakeUpdate(const GameSource& source);

/// Writes the files, and removes the bundles and scripts that an earlier build left and this one lacks.
void WritePackage(const Package& package, const std::string& folder);

}  // namespace quarn
