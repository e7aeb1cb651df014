#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace quarn {

/// What differs between games, builds and deployments: a game's settings file laid over
/// config/default_settings.json. Scripts never see it.
struct Settings {
  static constexpr std::string_view kFile = "settings.json";

  std::string version;         ///< Of the package.
  std::string contentVersion;  ///< The package's, unless it is given.
  std::string channel;
  std::string scriptKey;
  std::string macroKey;
  uint32_t pikeConstant = 0;
  uint32_t preHelloSeed = 0;
  uint32_t maxFrameBytes = 0;
  std::vector<std::string> reportHosts;
  std::string reportAppId;
  std::string reportKey;
  std::vector<std::string> layers;
  Value device;  ///< A map: what the desktop stand-ins answer.

  /// The defaults, with the settings file of `folder` over them if it has one. A mistake in it is an error
  /// that names the file and the place.
  static Settings Read(const std::string& folder);

  /// Those in force: the defaults until `Use` is called.
  static const Settings& Current();
  static void Use(Settings settings);
};

}  // namespace quarn
