#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/matrix.h"
#include "engine/render/texture.h"

namespace quarn {

/// The number that stands for the name of a shader property. A name converts to one by a lookup, so code that
/// runs every frame keeps the id.
struct PropertyId {
  int value;

  PropertyId(int value) : value(value) {}
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  /// An error for a number that no name was given.
  const std::string& Name() const;

  bool operator==(const PropertyId&) const = default;
};

/// The properties that the engine itself knows.
namespace property {
inline const PropertyId kMainTexture("_MainTex");
inline const PropertyId kColor("_Color");
inline const PropertyId kLightmap("_Lightmap");
inline const PropertyId kLightmapScaleOffset("_Lightmap_ST");
}  // namespace property

/// Values for a shader's uniforms. Floats, colours and vectors are all held as vectors, of which a uniform
/// takes as many parts as it has. A property that is not set reads as zero, the identity or no texture.
class PropertyBlock {
 public:
  struct Property {
    PropertyId id;
    std::variant<Vector4, Matrix4, Ref<Texture>> value;
  };

  void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
  void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
  void SetVector(PropertyId id, Vector4 value) { Set({id, value}); }
  void SetMatrix(PropertyId id, const Matrix4& value) { Set({id, value}); }
  void SetTexture(PropertyId id, Texture* texture) { Set({id, Ref(texture)}); }
  void Set(const Property& property);

  float GetFloat(PropertyId id) const { return GetVector(id).x; }
  Color GetColor(PropertyId id) const;
  Vector4 GetVector(PropertyId id) const;
  Texture* GetTexture(PropertyId id) const;

  bool HasProperty(PropertyId id) const;
  const std::vector<Property>& Properties() const { return properties; }

  /// Null unless the property is set, and to a `T`.
  template <class T>
  const T* Find(PropertyId id) const {
    for (const Property& property : properties) {
      if (property.id == id) return std::get_if<T>(&property.value);
    }
    return nullptr;
  }

 private:
  std::vector<Property> properties;
};

}  // namespace quarn
