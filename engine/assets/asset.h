#pragma once

#include <memory>
#include <string>

#include "engine/reflect/ref.h"

namespace quarn {

/// Content that is not part of the scene: a picture, a sound, a font, authored data. One that came from a
/// bundle ends when the bundle is unloaded with its assets; one made by `Create` is its maker's to destroy.
class Asset : public Object {
 public:
  std::string name;

  const std::string& Name() const override { return name; }

  /// Called when the authored fields have been read. Throwing makes the asset unreadable.
  virtual void OnLoaded() {}

  /// Lets an asset answer a request for another class, as a picture does for a sprite. Null when it cannot.
  virtual Object* ViewAs(const Type& /*wanted*/) { return nullptr; }
};

/// The bytes of a ".txt" or ".bytes" file.
class TextAsset : public Asset {
 public:
  std::shared_ptr<const std::string> bytes = std::make_shared<const std::string>();
};

/// `asset` itself when it is a `wanted`; else its view as one, or a template's root component of that class.
Object* AssetAs(Object* asset, const Type& wanted);

}  // namespace quarn
