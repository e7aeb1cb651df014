#pragma once

#include "apps/pack/package.h"

namespace quarn {

/// The atlas index of a game, as an asset.
AssetFile MakeAtlasIndex(const GameSource& source);

/// The manifest of the given bundle and script files, as an asset.
AssetFile MakeManifest(const GameSource& source, const Package& bundles, const Package& scripts);

}  // namespace quarn
