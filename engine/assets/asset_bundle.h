#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_importer.h"
#include "engine/reflect/ref.h"

namespace quarn {

/// An open bundle. It holds its files in memory, so the file that it came from may be replaced meanwhile.
/// An asset is made when it is first asked for; the assets that it names are found in this or any other open
/// bundle. Destroying the bundle destroys its assets.
class AssetBundle : public Object {
 public:
  /// Null when the file is missing, cut short or corrupt.
  static AssetBundle* Open(const std::string& path);
  static AssetBundle* OpenBytes(std::string name, std::string_view bytes);

  /// The app folder's own bundle, open from first use: the packaged scripts, the scene, and the assets that
  /// the scene names. It is empty when the app folder has none.
  static AssetBundle& Resources();
  static constexpr std::string_view kResourcesFile = "resources.ab";

  /// `decoded` holds the results of `AssetImporter::Decode` for the files, as far as that has been run.
  AssetBundle(std::string name, std::vector<AssetFile> files, std::vector<AssetMaker> decoded = {});

  const std::string& Name() const override { return name; }

  /// Null when the bundle has no such asset.
  const AssetFile* FindFile(std::string_view assetName) const;

  /// Null when the bundle has no such asset, or it is no `wanted`. An unreadable one is logged and gives
  /// null.
  Object* Load(std::string_view assetName, const Type& wanted = TypeOf<Object>());

  template <class T>
  T* Load(std::string_view assetName) {
    return static_cast<T*>(Load(assetName, TypeOf<T>()));
  }

  /// As `Load`, but an unreadable asset is an error for the caller.
  Object* Import(std::string_view assetName);

  /// Finds what a template in this bundle names.
  AssetResolver Resolver();

  /// Closes the bundle. Assets that it does not take along are the caller's to destroy.
  void Unload(bool withAssets);

 private:
  struct Entry {
    AssetFile file;
    AssetMaker decoded;  ///< Good for one import.
    Ref<Object> asset;
    bool isImporting = false;
  };

  void Dispose() override;

  std::string name;
  std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace quarn
