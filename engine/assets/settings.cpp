#include "engine/assets/settings.h"

#include <algorithm>

#include "engine/assets/authored_reader.h"
#include "engine/base/embedded_files.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/scene/layers.h"

namespace quarn {
namespace {

const std::string kDefaultsFile = "config/default_settings.json";

/// The members of `device` are laid over one by one, so that a game need only name the answers it changes.
void LayDeviceOver(Settings& settings, const Value& device) {
  Value::Map members = device.AsMap();
  if (!settings.device.IsNone()) {
    for (const auto& member : settings.device.AsMap()) {
      const auto isSame = [&](const auto& given) { return given.first == member.first; };
      if (std::ranges::none_of(device.AsMap(), isSame)) members.push_back(member);
    }
  }
  settings.device = std::move(members);
}

Settings& InForce() {
  static Settings settings = Settings::Read("");
  return settings;
}

}  // namespace

QUARN_DESCRIBE(Settings) {
  type.Internal();
  type.Field("version", &Settings::version, Authored);
  type.Field("contentVersion", &Settings::contentVersion, Authored);
  type.Field("channel", &Settings::channel, Authored);
  type.Field("scriptKey", &Settings::scriptKey, Authored);
  type.Field("macroKey", &Settings::macroKey, Authored);
  type.Field("pikeConstant", &Settings::pikeConstant, Authored);
  type.Field("preHelloSeed", &Settings::preHelloSeed, Authored);
  type.Field("maxFrameBytes", &Settings::maxFrameBytes, Authored);
  type.Field("reportHosts", &Settings::reportHosts, Authored);
  type.Field("reportAppId", &Settings::reportAppId, Authored);
  type.Field("reportKey", &Settings::reportKey, Authored);
  type.Field("layers", &Settings::layers, Authored);
  type.Property(
      "device", [](const Settings& self) { return self.device; }, &LayDeviceOver, Authored);
}

Settings Settings::Read(const std::string& folder) {
  const Value record = ToValue(Settings());
  AuthoredReader(kDefaultsFile)
      .ReadFields(ParseJson(EmbeddedFile(kDefaultsFile).value(), kDefaultsFile), record);
  const std::string path = JoinPath(folder, kFile);
  if (!folder.empty() && FileExists(path))
    AuthoredReader(path).ReadFields(ParseJson(ReadFile(path), path), record);
  Settings settings = FromValue<Settings>(record);
  // Checked here, where the file is known, rather than when the names come into use.
  if (settings.layers.size() > Layers::kCount)
    throw Error("{}: layers: there can be at most {}", path, Layers::kCount);
  if (settings.contentVersion.empty()) settings.contentVersion = settings.version;
  return settings;
}

const Settings& Settings::Current() { return InForce(); }

void Settings::Use(Settings settings) {
  Layers::SetNames(settings.layers);
  InForce() = std::move(settings);
}

}  // namespace quarn
