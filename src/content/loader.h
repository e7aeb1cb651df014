#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/core/sington_mng.h"

namespace quarn {

/// The one way to content.
class Loader : public Component, public ISington {
 public:
  // The blocking reads need no running service. A path that holds "://" is fetched from the web.

  /// None for a missing file, and after a web error, which is logged.
  static std::optional<std::string> BlockLoadText(const std::string& path);

  /// None after a web error, which is logged; a missing file is an error.
  static std::optional<std::string> BlockLoadBytes(const std::string& path);

  /// Loads an asset from the bundle of its own name, and closes that again. The asset is the caller's to
  /// destroy.
  template <class T>
  static T* BlockLoadAsset(std::string_view assetName) {
    return static_cast<T*>(BlockLoadAsset(assetName, TypeOf<T>()));
  }

  template <class T>
  static T* BlockLoadAssetWithPath(const std::string& path, std::string_view assetName) {
    return static_cast<T*>(BlockLoadAssetWithPath(path, assetName, TypeOf<T>()));
  }

 private:
  static Object* BlockLoadAsset(std::string_view assetName, const Type& type);
  static Object* BlockLoadAssetWithPath(const std::string& path, std::string_view assetName,
                                        const Type& type);
};

}  // namespace quarn
