/*
 * Checks downloaded content against its manifest by md5, and works out which files one manifest
 * has that another lacks or lists with a different sum. Both jobs take the manifest's parallel
 * lists through `TablesOf`, which validates them first, and look names up in a `SumIndex` for each
 * table. `Init` puts the loaded manifest into the shared `instance`, which has to be there before
 * others read it. The channel is kept from its first successful reading until the engine shuts
 * down.
 */
#include "src/content/app_config.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/loader.h"
#include "src/core/exception_handler.h"
#include "src/core/hasher.h"

namespace quarn {
namespace {

/// A manifest cannot list its own size, so this stands in for it.
constexpr int kNominalManifestSize = 10000;

// Kept apart from `instance`, which can also be assigned from outside: `Init` destroys only a
// manifest that it loaded itself.
Ref<AppConfig> loadedByInit;

/// Of the version file, which belongs to the app folder of this run of the engine.
std::optional<std::string> channel;

// Without this, a second run of the engine in one process would still see the channel of the
// first.
const FrameTask kForgetChannel(FramePhase::Shutdown, [] { channel.reset(); });

/// The bundles, or the scripts, of a manifest.
struct FileTable {
  std::string_view extension;
  // These refer to the manifest's own lists, so a table is valid only while that manifest lives
  // and its lists stay unchanged.
  const std::vector<std::string>& names;
  const std::vector<std::string>& sums;
  const std::vector<int>& sizes;
};

/// Finds a file's listed sum by its name. One flat array of places, because a map's nodes outgrow the
/// processor's cache at the size of a real game's manifest.
class SumIndex {
 public:
  // The number of places is a power of two above twice the number of names, so at least half stay
  // free and each probe comes to an end. Three names give bit_ceil(7) = 8 places; an empty table
  // gives one, which is free.
  explicit SumIndex(const FileTable& table)
      : table(table), places(std::bit_ceil(2 * table.names.size() + 1), kFree) {
    // Backwards, so that the first of two equal names wins.
    for (size_t i = table.names.size(); i-- > 0;) places[SlotOf(table.names[i])] = static_cast<int>(i);
  }

  /// Null for a file that is not listed.
  const std::string* Find(std::string_view name) const {
    // The probe stops either at the place of this name or at a free one, which proves that the
    // name is not listed.
    const int place = places[SlotOf(name)];
    return place == kFree ? nullptr : &table.sums[place];
  }

 private:
  static constexpr int kFree = -1;

  size_t SlotOf(std::string_view name) const {
    // The mask replaces a division and works only because the size is a power of two. It also
    // wraps the probe: with 8 places the mask is 7, and after place 7 comes (7 + 1) & 7 = 0.
    const size_t mask = places.size() - 1;
    size_t slot = std::hash<std::string_view>()(name) & mask;
    while (places[slot] != kFree && table.names[places[slot]] != name) slot = (slot + 1) & mask;
    return slot;
  }

  // Only a reference, so the table must outlive the index.
  const FileTable& table;
  std::vector<int> places;
};

// Bundles come first and scripts second for any manifest, which lets `Compare` pair two manifests'
// tables by position. Validating here is what allows an index into `names` to be used on `sums`
// and `sizes` as well.
std::array<FileTable, 2> TablesOf(const AppConfig& config) {
  const AppConfigABDepends& lists = *config.depends;
  lists.Validate();
  return {
      {{".ab", lists.abs, lists.md5, lists.sizes}, {".bytes", lists.luas, lists.luaMd5s, lists.luaSizes}}};
}

std::string ManifestFileName() { return AssetBundlePathDefine::BundleFileName(AppConfig::configAssetName); }

std::string Md5OfFile(const std::string& path) {
  Hasher hasher(Hasher::Algorithm::Md5);
  // The file is hashed piece by piece, so that a large bundle need not fit into memory; an empty
  // piece ends the loop.
  File file(path, File::Mode::Read);
  for (std::string_view piece; !(piece = file.ReadPiece()).empty();) hasher.Add(piece);
  return hasher.Finish();
}

/// Why a folder of downloaded content is not to be trusted; none when it is.
std::optional<std::string> FindFault(const std::string& folder) {
  const std::vector<std::string> files = ListFiles(folder);
  const std::string manifestName = ManifestFileName();
  // Two manifests are refused like none at all, since nothing would say which of them describes
  // the folder.
  if (std::ranges::count(files, manifestName, FileName) != 1) return "config not exist";

  const std::string manifestPath = JoinPath(folder, *std::ranges::find(files, manifestName, FileName));
  auto* config = Loader::BlockLoadAssetWithPath<AppConfig>(manifestPath, AppConfig::configAssetName);
  if (!config) return "config not loaded";
  // Covers each return below and errors too. `needed` points into this manifest, so the message
  // must be formatted before it goes.
  const ScopeExit destroy([config] { DestroyImmediate(config); });

  for (const FileTable& table : TablesOf(*config)) {
    const SumIndex listed(table);
    for (const std::string& file : files) {
      const std::string* needed = listed.Find(FileName(file));
      // Tested before hashing, so that files the table does not cover cost no reading.
      if (FileExtension(file) != table.extension || !needed) continue;
      const std::string sum = Md5OfFile(JoinPath(folder, file));
      if (sum == *needed) continue;
      std::string fault = fmt::format("File:{} md5 verify failed, the md5 is {},and needed md5 is {}",
                                      FileName(file), sum, *needed);
      LogError("{}", fault);
      return fault;
    }
  }
  return std::nullopt;
}

}  // namespace

QUARN_DESCRIBE(AppConfigABDependsItem) {
  type.Constructor<>();
  type.Field("depend", &AppConfigABDependsItem::depend, Authored | Scripts);
}

QUARN_DESCRIBE(AppConfigABDepends) {
  using Self = AppConfigABDepends;
  type.Constructor<>();
  type.Field("abs", &Self::abs, Authored | Scripts);
  type.Field("md5", &Self::md5, Authored | Scripts);
  type.Field("sizes", &Self::sizes, Authored | Scripts);
  type.Field("info", &Self::info, Authored | Scripts);
  type.Field("luas", &Self::luas, Authored | Scripts);
  type.Field("luaMd5s", &Self::luaMd5s, Authored | Scripts);
  type.Field("luaSizes", &Self::luaSizes, Authored | Scripts);
}

QUARN_DESCRIBE(AppConfigCompareResult) {
  type.Constructor<>();
  type.Field("files", &AppConfigCompareResult::files, Scripts);
  type.Field("sizes", &AppConfigCompareResult::sizes, Scripts);
  type.Field("total", &AppConfigCompareResult::total, Scripts);
}

QUARN_DESCRIBE(AppConfig, Asset) {
  type.Field("allMediators", &AppConfig::allMediators, Authored | Scripts);
  type.Field("allLuaConfig", &AppConfig::allLuaConfig, Authored | Scripts);
  type.Field("depends", &AppConfig::depends, Authored | Scripts);
  type.Field("version", &AppConfig::version, Authored | Scripts);
  type.StaticField("instance", &AppConfig::instance, Scripts);
  type.StaticField("configAssetName", &AppConfig::configAssetName, Scripts);
  type.StaticMethod("Init", &AppConfig::Init);
  type.StaticMethod("GetChannel", &AppConfig::GetChannel);
  type.StaticMethod("VerifyAssets", &AppConfig::VerifyAssets);
  type.Method("Compare", &AppConfig::Compare);
}

void AppConfigABDepends::Validate() const {
  if (md5.size() != abs.size() || sizes.size() != abs.size() || info.size() != abs.size() ||
      luaMd5s.size() != luas.size() || luaSizes.size() != luas.size()) {
    throw Error("the manifest's lists are of unequal length");
  }
  for (size_t i = 0; i < abs.size(); ++i) {
    for (const int index : info[i].depend) {
      // `std::ssize` keeps the comparison signed. With three bundles, 0 to 2 are valid, and -1 and
      // 3 are errors.
      if (index < 0 || index >= std::ssize(abs)) {
        throw Error("{} depends on bundle {}, but the manifest lists only {}", abs[i], index, abs.size());
      }
    }
  }
}

void AppConfig::Init() {
  // Only at the end of the frame, so that a script can still compare the old one with the new.
  Destroy(loadedByInit);
  // After a failed load both are empty, so the old manifest is not left in use.
  instance = loadedByInit = Loader::BlockLoadAsset<AppConfig>(configAssetName);
  if (!instance) ExceptionHandler::HandleWorseException("Can not read app config, app can not run any more!");
}

std::optional<std::string> AppConfig::GetChannel() {
  if (channel) return channel;
  const std::string path = JoinPath(App::appFolder, kVersionFile);
  const std::optional<std::string> text = Loader::BlockLoadText(path);
  if (!text) throw Error("cannot read {}", path);
  const Value json = ParseJson(*text, path);
  if (!json.Is(Value::Kind::Map)) throw Error("{} holds no JSON object", path);

  // A missing key and a value of another kind are told apart: the first means "default", while the
  // second leaves the channel unset, and the next call reads the file again.
  if (std::ranges::count(json.AsMap(), "channel", &Value::Map::value_type::first) == 0) {
    channel = "default";
  } else if (json["channel"].Is(Value::Kind::String)) {
    channel = json["channel"].AsString();
  }
  return channel;
}

bool AppConfig::VerifyAssets(const std::string& path) {
  const std::optional<std::string> fault = FindFault(path);
  if (fault) onVerifyAssetError(*fault);
  return !fault;
}

// If the installed manifest lists a and b, and the newer one has the same a, a changed b of 500
// bytes and a new c of 700, the result is b, c and the manifest, with a total of 500 + 700 + 10000
// = 11200. Files that only the installed manifest lists are not mentioned.
AppConfigCompareResult AppConfig::Compare(const AppConfig& other) const {
  AppConfigCompareResult result;
  const auto installedTables = TablesOf(*this);
  const auto newerTables = TablesOf(other);
  for (size_t kind = 0; kind < newerTables.size(); ++kind) {
    const SumIndex installed(installedTables[kind]);
    const FileTable& newer = newerTables[kind];
    for (size_t i = 0; i < newer.names.size(); ++i) {
      const std::string* present = installed.Find(newer.names[i]);
      if (present && *present == newer.sums[i]) continue;
      result.files.push_back(newer.names[i]);
      result.sizes.push_back(newer.sizes[i]);
    }
  }
  result.files.push_back(ManifestFileName());
  result.sizes.push_back(kNominalManifestSize);
  // The type of the start value decides that of the sum. Three files of 1000000000 bytes would
  // overflow an int.
  result.total = std::accumulate(result.sizes.begin(), result.sizes.end(), int64_t{0});
  return result;
}

}  // namespace quarn
