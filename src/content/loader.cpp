#include "src/content/loader.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "engine/web/web_request.h"
#include "src/content/asset_bundle_path_define.h"
#include "src/content/quarn_alg.h"

namespace quarn {
namespace {

bool IsUrl(std::string_view path) { return path.find("://") != std::string_view::npos; }

Object* LoadAndClose(AssetBundle& bundle, std::string_view assetName, const Type& type) {
  Object* asset = bundle.Load(assetName, type);
  bundle.Unload(asset == nullptr);
  return asset;
}

}  // namespace

QUARN_DESCRIBE(Loader, Component) {
  type.StaticMethod("BlockLoadText", &Loader::BlockLoadText);
  type.StaticMethod("BlockLoadBytes", [](const std::string& path) {
    return std::optional<ByteArray>(Loader::BlockLoadBytes(path));
  });
}

std::optional<std::string> Loader::BlockLoadText(const std::string& path) {
  if (!IsUrl(path) && !FileExists(path)) return std::nullopt;
  std::optional<std::string> text = BlockLoadBytes(path);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

std::optional<std::string> Loader::BlockLoadBytes(const std::string& path) {
  if (!IsUrl(path)) return ReadFile(path);
  const WebRequest request({.url = path});
  if (request.ErrorText().empty()) return request.Body();
  LogError("{}", request.ErrorText());
  return std::nullopt;
}

Object* Loader::BlockLoadAsset(std::string_view assetName, const Type& type) {
  for (const std::string& path :
       AssetBundlePathDefine::SearchOrder(QuarnALG::EncodeHexString(assetName) + ".ab")) {
    if (AssetBundle* bundle = AssetBundle::Open(path)) return LoadAndClose(*bundle, assetName, type);
  }
  return nullptr;
}

Object* Loader::BlockLoadAssetWithPath(const std::string& path, std::string_view assetName,
                                       const Type& type) {
  AssetBundle* bundle = AssetBundle::Open(path);
  return bundle ? LoadAndClose(*bundle, assetName, type) : nullptr;
}

}  // namespace quarn
