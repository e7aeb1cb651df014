#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/reflect/callback.h"

namespace quarn {

struct AppConfigABDependsItem {
  std::vector<int> depend;  ///< Indices into `abs`, in load order; the bundle's own is one of them.
};

/// The files of a content version. The first four lists run parallel, and so do the last three.
class AppConfigABDepends : public Shared {
 public:
  std::vector<std::string> abs;  ///< Bundle file names.
  std::vector<std::string> md5;
  std::vector<int> sizes;
  std::vector<AppConfigABDependsItem> info;
  std::vector<std::string> luas;  ///< Script file names.
  std::vector<std::string> luaMd5s;
  std::vector<int> luaSizes;

  /// Lists of unequal length, or a dependency outside `abs`, are an error. Scripts may write the lists, so
  /// whoever indexes them calls this first.
  void Validate() const;
};

/// What has to be downloaded.
class AppConfigCompareResult : public Shared {
 public:
  std::vector<std::string> files;
  std::vector<int> sizes;
  int64_t total = 0;
};

/// The content manifest: every bundle and script of a content version, with its sum, size and dependencies.
class AppConfig : public Asset {
 public:
  /// In the app folder: a JSON object with the package's "version" and "channel".
  static constexpr std::string_view kVersionFile = "ver.txt";

  std::vector<std::string> allMediators;
  std::vector<std::string> allLuaConfig;
  std::shared_ptr<AppConfigABDepends> depends = std::make_shared<AppConfigABDepends>();
  std::string version;  ///< Dotted, with an integer after the last dot.

  /// The installed manifest; empty when there is none.
  static inline Ref<AppConfig> instance;
  static inline std::string configAssetName = "appconfig";

  /// Told why `VerifyAssets` failed. The event report sets it.
  static inline Callback<void(const std::string& reason)> onVerifyAssetError;

  /// Loads `instance`, in place of the one that the last call loaded. A missing one is reported.
  static void Init();

  /// The channel of the version file, which is read once; "default" when it names none, and none when it is
  /// not a text. A missing or broken file is an error.
  static std::optional<std::string> GetChannel();

  /// Checks the bundles and scripts in and below a folder against the one manifest found there. Files that
  /// are unlisted, or listed but missing, pass.
  static bool VerifyAssets(const std::string& path);

  /// The files that `other`, a newer manifest, adds or changes, and always that manifest's own.
  AppConfigCompareResult Compare(const AppConfig& other) const;

  void OnLoaded() override { depends->Validate(); }
};

}  // namespace quarn
