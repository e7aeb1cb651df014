/*
 * Holds a material's shader, keywords and queue on top of its property block, and describes them
 * to scripts and authored data. Whatever changes the shader or the keywords goes on to
 * `ChooseVariant`, so that the stored variant fits both. A texture's scale and offset share one
 * vector, named after the texture, which the four methods for them read and write in halves.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <map>

#include "engine/reflect/describe.h"

namespace quarn {
namespace {

PropertyId ScaleOffsetOf(std::string_view texture) {
  // Kept between calls, since texture scrolls ask in every frame.
  static std::string name;
  // "_MainTex" gives "_MainTex_ST", the name that shaders use for its scale and offset. Each call
  // overwrites the buffer.
  return name.assign(texture).append("_ST");
}

/// Describes `SetFloat` and `GetFloat`, or their like, and the authored table of such properties.
template <class T, class Stored, auto Set, auto Get>
void DescribeProperties(TypeBuilder<Material>& type, const char* table, const char* setter,
                        const char* getter) {
  using Table = std::map<std::string, T>;
  type.Method(setter, [](Material& self, std::string_view name, T value) { (self.*Set)(name, value); });
  type.Method(getter, [](const Material& self, std::string_view name) { return (self.*Get)(name); });
  type.Property(
      table,
      [](const Material& self) {
        Table values;
        for (const auto& [id, value] : self.Properties()) {
          // Floats, colours and vectors are all stored as `Vector4`, and nothing records which was
          // meant. Their three tables therefore list the same names, each read through its own
          // getter.
          if (std::holds_alternative<Stored>(value)) values.emplace(id.Name(), (self.*Get)(id));
        }
        return values;
      },
      [](Material& self, const Table& values) {
        // Adds or replaces the named values; properties that the table does not mention stay.
        for (const auto& [name, value] : values) (self.*Set)(name, value);
      },
      Authored);
}

}  // namespace

QUARN_DESCRIBE(Material, Asset) {
  type.Constructor(
      [](std::string_view shader) -> Material& { return Create<Material>(Shader::Find(shader)); });
  type.Constructor([](const Material& original) -> Material& { return original.Copy(); });
  type.Property(
      "shader", [](const Material& self) { return self.GetShader() ? self.GetShader()->Name() : ""; },
      [](Material& self, std::string_view name) { self.SetShader(&Shader::Named(name)); },
      Authored | Scripts);
  type.Property(
      "keywords", &Material::Keywords,
      [](Material& self, const std::vector<std::string>& keywords) {
        // Enables what is listed, without disabling keywords that are already on.
        for (const std::string& keyword : keywords) self.EnableKeyword(keyword);
      },
      Authored | ScriptsRead);
  type.Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue, Authored | Scripts);
  type.Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture, Authored | Scripts);
  type.Property("color", &Material::MainColor, &Material::SetMainColor, Authored | Scripts);

  using Block = PropertyBlock;
  DescribeProperties<float, Vector4, &Block::SetFloat, &Block::GetFloat>(type, "floats", "SetFloat",
                                                                         "GetFloat");
  DescribeProperties<Color, Vector4, &Block::SetColor, &Block::GetColor>(type, "colors", "SetColor",
                                                                         "GetColor");
  DescribeProperties<Vector4, Vector4, &Block::SetVector, &Block::GetVector>(type, "vectors", "SetVector",
                                                                             "GetVector");
  DescribeProperties<Ref<Texture>, Ref<Texture>, &Block::SetTexture, &Block::GetTexture>(
      type, "textures", "SetTexture", "GetTexture");
  type.Method("HasProperty",
              [](const Material& self, std::string_view name) { return self.HasProperty(name); });
  type.Method("EnableKeyword", &Material::EnableKeyword);
  type.Method("DisableKeyword", &Material::DisableKeyword);
  type.Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
  type.Method("GetTextureScale", &Material::GetTextureScale);
  type.Method("SetTextureScale", &Material::SetTextureScale);
  type.Method("GetTextureOffset", &Material::GetTextureOffset);
  type.Method("SetTextureOffset", &Material::SetTextureOffset);
}

Material& Material::Copy() const {
  auto& copy = Create<Material>();
  // Assigns only the property block part. The fields below are copied one by one, so a field added
  // to the class must be added here too.
  static_cast<PropertyBlock&>(copy) = *this;
  copy.name = name;
  copy.shader = shader;
  copy.keywords = keywords;
  // Fits without being chosen again, since shader and keywords are the same.
  copy.variant = variant;
  copy.renderQueue = renderQueue;
  return copy;
}

void Material::SetShader(const Shader* newShader) {
  shader = newShader;
  ChooseVariant();
  // Without a shader the variant is 0, and the properties stay for the next one.
  if (!shader) return;
  for (const Property& initial : shader->Defaults().Properties()) {
    // Defaults fill gaps only. Values set earlier survive a change of shader, so it does not
    // matter whether authored data gives the shader or the properties first.
    if (!HasProperty(initial.id)) Set(initial);
  }
}

void Material::SetKeyword(std::string_view keyword, bool on) {
  if (on == IsKeywordEnabled(keyword)) return;
  if (on) {
    // Inserts at the sorted place, as the binary search in `IsKeywordEnabled` needs: "B" goes
    // between "A" and "C". The check above keeps out duplicates.
    keywords.emplace(std::lower_bound(keywords.begin(), keywords.end(), keyword), keyword);
  } else {
    std::erase(keywords, keyword);
  }
  ChooseVariant();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

int Material::RenderQueue() const {
  // The material's own queue comes first, then the shader's, then the opaque one.
  return renderQueue.value_or(shader ? shader->Queue() : Shader::kOpaqueQueue);
}

Color Material::MainColor() const {
  return HasProperty(property::kColor) ? GetColor(property::kColor) : kWhite;
}

Vector2 Material::GetTextureScale(std::string_view texture) const {
  const Vector4 both = ScaleOffset(ScaleOffsetOf(texture));
  return {both.x, both.y};
}

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
  const PropertyId id = ScaleOffsetOf(texture);
  const Vector4 both = ScaleOffset(id);
  // Replaces the first half and keeps the offset in z and w.
  SetVector(id, {scale.x, scale.y, both.z, both.w});
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
  const Vector4 both = ScaleOffset(ScaleOffsetOf(texture));
  return {both.z, both.w};
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
  const PropertyId id = ScaleOffsetOf(texture);
  const Vector4 both = ScaleOffset(id);
  // Keeps the scale in x and y. On a texture with nothing set, an offset of (0.5, 0) stores (1, 1,
  // 0.5, 0), so the scale does not become zero.
  SetVector(id, {both.x, both.y, offset.x, offset.y});
}

Vector4 Material::ScaleOffset(PropertyId id) const {
  // The same default that a program uses for an unset "_ST" uniform, so reading it here agrees
  // with what is drawn.
  return HasProperty(id) ? GetVector(id) : Vector4{1, 1, 0, 0};
}

// Must run after each change to `shader` or `keywords`, or the material would draw with a program
// built for its former state.
void Material::ChooseVariant() { variant = shader ? shader->VariantFor(keywords) : 0; }

}  // namespace quarn
