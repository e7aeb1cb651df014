/*
 * Imports text files as TextAsset objects, describes the asset classes to reflection, and fits an
 * object to the class that a caller wants.
 */
#include "engine/assets/asset.h"

#include "engine/assets/asset_importer.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

AssetMaker DecodeText(const AssetFile& file) {
  // The maker captures the shared pointer, so the asset shares the file's bytes and keeps them
  // alive.
  return [bytes = file.bytes](const AssetResolver&) {
    auto& text = Create<TextAsset>();
    text.bytes = bytes;
    return &text;
  };
}

const AssetImporter kTextImporter({".txt", ".bytes"}, &DecodeText);

}  // namespace

QUARN_DESCRIBE(Asset, Object) {}

QUARN_DESCRIBE(TextAsset, Asset) {
  type.Property("text", [](const TextAsset& self) { return *self.bytes; });
  type.Property("bytes", [](const TextAsset& self) { return ByteArray(*self.bytes); });
}

Object* AssetAs(Object* asset, const Type& wanted) {
  if (!asset || asset->GetType().IsA(wanted)) return asset;
  // For a template the root's component is the final answer; ViewAs is not tried.
  if (auto* root = dynamic_cast<SceneObject*>(asset)) return root->GetComponent(wanted);
  auto* content = dynamic_cast<Asset*>(asset);
  return content ? content->ViewAs(wanted) : nullptr;
}

}  // namespace quarn
