#include "apps/pack/game_source.h"

#include <algorithm>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/authored_reader.h"
#include "engine/base/embedded_files.h"
#include "engine/base/files.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/json.h"

namespace quarn {
namespace {

void ReadScripts(const std::string& folder, GameSource& source) {
  LuaState lua;
  const auto readChecked = [&](const std::string& path) {
    std::string code = ReadFile(JoinPath(folder, path));
    lua.Compile(code, path);
    return code;
  };

  if (FileExists(JoinPath(folder, "macro.lua"))) source.macro = readChecked("macro.lua");
  for (const std::string& path : ListFiles(JoinPath(folder, "scripts"))) {
    if (FileExtension(path) != ".lua") continue;
    std::string module = path.substr(0, path.rfind('.'));
    std::ranges::replace(module, '/', '.');
    if (!source.scripts.emplace(module, readChecked("scripts/" + path)).second) {
      throw Error("scripts/{}: another file is the module {} too", path, module);
    }
  }
  if (!source.scripts.contains("launcher"))
    throw Error("{} is missing", JoinPath(folder, "scripts/launcher.lua"));
}

void ReadAssets(const std::string& folder, GameSource& source) {
  for (const std::string& path : ListFiles(JoinPath(folder, "assets"))) {
    if (FileName(path).starts_with('.')) continue;
    const AssetFile file{std::string(FileName(path)),
                         std::make_shared<const std::string>(ReadFile(JoinPath(folder, "assets/" + path)))};
    if (!source.assets.emplace(file.AssetName(), file).second) {
      throw Error("assets/{}: another file is the asset {} too", path, file.AssetName());
    }
  }

  const std::string scenePath = JoinPath(folder, kFirstSceneFile);
  source.scene = {
      std::string(kFirstSceneFile),
      std::make_shared<const std::string>(
          FileExists(scenePath) ? ReadFile(scenePath)
                                : std::string(EmbeddedFile("config/default_scene.json").value()))};
}

/// Loads everything as the game will, so that the two cannot disagree on what is right.
void CheckAssets(const GameSource& source) {
  std::vector<AssetFile> files;
  for (const auto& [name, file] : source.assets) files.push_back(file);
  auto& bundle = Create<AssetBundle>("source", std::move(files));
  for (const auto& [name, file] : source.assets) bundle.Import(name);

  const AssetFile& scene = source.scene;
  AuthoredReader(scene.fileName, bundle.Resolver()).ReadScene(ParseJson(*scene.bytes, scene.fileName));
}

template <class Visit>
void VisitAssetNames(const Value& json, const Visit& visit) {
  if (json.Is(Value::Kind::List)) {
    for (const Value& item : json.AsList()) VisitAssetNames(item, visit);
  } else if (json.Is(Value::Kind::Map)) {
    if (json["asset"].Is(Value::Kind::String)) visit(json["asset"].AsString());
    for (const auto& [name, member] : json.AsMap()) VisitAssetNames(member, visit);
  }
}

}  // namespace

GameSource GameSource::Read(const std::string& folder) {
  GameSource source{.settings = Settings::Read(folder)};
  Settings::Use(source.settings);
  ReadScripts(folder, source);
  ReadAssets(folder, source);
  CheckAssets(source);
  return source;
}

std::set<std::string> GameSource::DependenciesOf(const AssetFile& file) const {
  std::set<std::string> names;
  for (std::vector<const AssetFile*> unread{&file}; !unread.empty();) {
    const AssetFile& next = *unread.back();
    unread.pop_back();
    if (FileExtension(next.fileName) != ".json") continue;
    VisitAssetNames(ParseJson(*next.bytes, next.fileName), [&](const std::string& name) {
      if (assets.contains(name) && names.insert(name).second) unread.push_back(&assets.at(name));
    });
  }
  return names;
}

}  // namespace quarn
