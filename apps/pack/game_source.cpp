/*
 * Reads a game's source folder into one GameSource and stops at the first mistake. Scripts are
 * compiled as a check, loose assets are gathered, font recipes and SVG drawings are replaced by
 * what the game loads, and atlases are packed; then everything is loaded once. These steps share
 * one map of assets keyed by name, so two files that yield the same name are caught when the
 * second is added. The members that follow references and find bundles work on the finished
 * result.
 */
#include "apps/pack/game_source.h"

#include <algorithm>

#include "apps/pack/atlas_packer.h"
#include "apps/pack/sdf_font_baker.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/authored_reader.h"
#include "engine/base/embedded_files.h"
#include "engine/base/files.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/json.h"
#include "engine/reflect/type.h"
#include "engine/render/bitmap.h"
#include "src/content/app_config.h"
#include "src/content/atlas_relative.h"
#include "src/startup/begin.h"

namespace quarn {
namespace {

Settings ReadSettings(const std::string& folder) {
  Settings settings = Settings::Read(folder);
  // An empty key ends the build before any script or asset is read.
  if (settings.scriptKey.empty()) throw Error("{}: scriptKey: the key is empty", Settings::kFile);
  if (settings.macroKey.empty()) throw Error("{}: macroKey: the key is empty", Settings::kFile);
  return settings;
}

void ReadScripts(const std::string& folder, GameSource& source) {
  LuaState lua;
  const auto readChecked = [&](const std::string& path) {
    std::string code = ReadFile(JoinPath(folder, path));
    // Compiled only to find mistakes; the source text is what is kept.
    lua.Compile(code, path);
    return code;
  };

  if (FileExists(JoinPath(folder, "macro.lua"))) source.macro = readChecked("macro.lua");
  for (const std::string& path : ListSourceFiles(JoinPath(folder, "scripts"))) {
    if (FileExtension(path) != ".lua") continue;
    // "ui/main.lua" becomes "ui.main". Since "ui.main.lua" does too, the insertion below can meet
    // a taken name.
    std::string module = path.substr(0, path.rfind('.'));
    std::ranges::replace(module, '/', '.');
    if (!source.scripts.emplace(module, readChecked("scripts/" + path)).second) {
      throw Error("scripts/{}: another file is the module {} too", path, module);
    }
  }
  if (!source.scripts.contains("launcher"))
    throw Error("{} is missing", JoinPath(folder, "scripts/launcher.lua"));
}

void CheckIsNotReserved(const std::string& bundleName, const std::string& path) {
  if (bundleName == AppConfig::configAssetName || bundleName == AtlasRelative::kAssetName) {
    throw Error("{}: the name {} is kept for the bundle that the build makes", path, bundleName);
  }
}

// Neither folder nor extension is part of the name, so "ui/ok.png" and "icons/ok.json" clash.
void AddAsset(const AssetFile& file, const std::string& path, GameSource& source) {
  if (!source.assets.emplace(file.AssetName(), file).second) {
    throw Error("{}: another file is the asset {} too", path, file.AssetName());
  }
}

void ReadAssets(const std::string& folder, GameSource& source) {
  for (const std::string& name : ListSourceFiles(JoinPath(folder, "assets"))) {
    const std::string path = "assets/" + name;
    const AssetFile file = MakeAssetFile(std::string(FileName(path)), ReadFile(JoinPath(folder, path)));
    CheckIsNotReserved(file.AssetName(), path);
    AddAsset(file, path, source);
  }

  const std::string scenePath = JoinPath(folder, kFirstSceneFile);
  // The scene stays out of `assets`, and a folder without one gets the built-in default.
  source.scene =
      MakeAssetFile(std::string(kFirstSceneFile),
                    FileExists(scenePath) ? ReadFile(scenePath)
                                          : std::string(EmbeddedFile("config/default_scene.json").value()));
}

void BakeSDFFonts(GameSource& source) {
  for (auto& [name, file] : source.assets) {
    if (FileExtension(file.fileName) != BakedSDFFont::kRecipeExtension) continue;
    const BakedSDFFont baked = BakedSDFFont::Bake(file, source.assets);
    // Inserting into a std::map leaves the loop and `file` valid.
    AddAsset(baked.atlas, file.fileName, source);
    // The font takes the place of its recipe.
    file = baked.font;
  }
}

/// Drawing a large SVG takes many times as long as reading a PNG, so it is done here and not by the game.
void RasteriseDrawings(GameSource& source) {
  for (auto& [name, file] : source.assets) {
    if (FileExtension(file.fileName) != ".svg") continue;
    try {
      // The key stays the same, so references by name still find the picture.
      file = MakeAssetFile(name + ".png", Bitmap::Decode(*file.bytes).EncodePng());
    } catch (const Error& error) {
      throw Error("{}: {}", file.fileName, error.what());
    }
  }
}

std::set<std::string> ListAtlases(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& path : ListSourceFiles(JoinPath(folder, "atlases"))) {
    if (FolderOf(path).empty()) throw Error("atlases/{}: a picture belongs in the folder of its atlas", path);
    // "icons/a.png" and "icons/small/b.png" both give "icons".
    names.insert(path.substr(0, path.find('/')));
  }
  return names;
}

void ReadAtlases(const std::string& folder, GameSource& source) {
  std::map<std::string, AssetFile> listings;
  for (const std::string& name : ListAtlases(folder)) {
    const std::string path = "atlases/" + name;
    CheckIsNotReserved(name, path);
    // A loose asset has a bundle of its own name, which would clash with the atlas's. A sprite of
    // an earlier atlas is in that atlas's bundle, so its name does not clash.
    if (source.assets.contains(name) && !source.atlasOf.contains(name)) {
      throw Error("{}: the asset {} has a bundle of this name already", path, name);
    }
    const PackedAtlas atlas = PackedAtlas::Pack(folder, name);
    for (const auto* files : {&atlas.pages, &atlas.sprites}) {
      for (const AssetFile& file : *files) {
        AddAsset(file, JoinPath(path, file.AssetName()), source);
        source.atlasOf[file.AssetName()] = name;
      }
    }
    for (const AssetFile& sprite : atlas.sprites) source.sprites.insert(sprite.AssetName());
    listings[name] = atlas.Listing(name);
  }
  // Last, because a sprite that has the name of an atlas keeps it.
  for (const auto& [name, listing] : listings) {
    if (source.assets.emplace(name, listing).second) source.atlasOf[name] = name;
  }
}

/// Only a `Begin` runs the launcher, so a first scene without one would start a game that never does
/// anything.
void CheckStartsTheScripts(const std::vector<SceneObject*>& roots, const std::string& fileName) {
  for (SceneObject* root : roots) {
    // A root has no parent, so its own switch decides whether its Begin can run.
    if (!root->IsActiveSelf()) continue;
    for (const Begin* begin : root->GetComponentsInChildren<Begin>()) {
      if (begin->IsEnabled()) return;
    }
  }
  throw Error("{}: no Begin is switched on, so the scripts would never start", fileName);
}

/// Loads everything as the game will, so that the two cannot disagree on what is right.
void LoadAssets(GameSource& source) {
  std::vector<AssetFile> files;
  files.reserve(source.assets.size());
  for (const auto& [name, file] : source.assets) files.push_back(file);
  // One bundle holds every asset, so references resolve whichever file comes first.
  auto& bundle = Create<AssetBundle>("source", std::move(files));
  const Type* window = Type::Find("Mediator");
  for (const auto& [name, file] : source.assets) {
    Object* asset = bundle.Import(name);
    // Without a type of that name `window` is null, and the list of windows stays empty.
    if (window && AssetAs(asset, *window)) source.windows.push_back(name);
  }

  const AssetFile& scene = source.scene;
  CheckStartsTheScripts(
      AuthoredReader(scene.fileName, bundle.Resolver()).ReadScene(ParseJson(*scene.bytes, scene.fileName)),
      scene.fileName);
}

template <class Visit>
void VisitAssetNames(const Value& json, const Visit& visit) {
  if (json.Is(Value::Kind::List)) {
    for (const Value& item : json.AsList()) VisitAssetNames(item, visit);
  } else if (json.Is(Value::Kind::Map)) {
    // {"texture": {"asset": "icons#0"}} is visited as "icons#0". The search goes on inside such a
    // map as well.
    if (json["asset"].Is(Value::Kind::String)) visit(json["asset"].AsString());
    for (const auto& [name, member] : json.AsMap()) VisitAssetNames(member, visit);
  }
}

}  // namespace

// The order matters: settings are in use before the loads, atlases come after the loose assets so
// that clashes with them show, and LoadAssets needs the complete map.
GameSource GameSource::Read(const std::string& folder) {
  GameSource source{.settings = ReadSettings(folder)};
  Settings::Use(source.settings);
  ReadScripts(folder, source);
  ReadAssets(folder, source);
  BakeSDFFonts(source);
  RasteriseDrawings(source);
  ReadAtlases(folder, source);
  LoadAssets(source);
  return source;
}

std::set<std::string> GameSource::DependenciesOf(const AssetFile& file) const {
  std::set<std::string> names;
  for (std::vector<const AssetFile*> unread{&file}; !unread.empty();) {
    const AssetFile& next = *unread.back();
    unread.pop_back();
    if (FileExtension(next.fileName) != ".json") continue;
    VisitAssetNames(ParseJson(*next.bytes, next.fileName), [&](const std::string& name) {
      // A name joins the work list only when newly inserted, so assets that refer to each other do
      // not loop forever. Names without an asset are passed over. An atlas's listing leads to its
      // sprites, and these to their pages.
      if (assets.contains(name) && names.insert(name).second) unread.push_back(&assets.at(name));
    });
  }
  return names;
}

// For an asset outside every atlas the result is the argument itself, so a temporary must not be
// passed if the result is kept.
const std::string& GameSource::BundleOf(const std::string& assetName) const {
  const auto atlas = atlasOf.find(assetName);
  return atlas == atlasOf.end() ? assetName : atlas->second;
}

std::vector<std::string> ListSourceFiles(const std::string& folder) {
  std::vector<std::string> files = ListFiles(folder);
  std::erase_if(files, [](const std::string& path) { return FileName(path).starts_with('.'); });
  return files;
}

AssetFile MakeAssetFile(std::string fileName, std::string bytes) {
  // Copies of an AssetFile share these bytes, so putting a file in several containers does not
  // copy its contents.
  return {std::move(fileName), std::make_shared<const std::string>(std::move(bytes))};
}

}  // namespace quarn
