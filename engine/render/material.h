#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/property_block.h"
#include "engine/render/shader.h"

namespace quarn {

/// A shader with its keywords and the values of its properties: `Create<Material>(Shader::Find(name))`.
/// Without a shader it draws nothing.
class Material final : public Asset, public PropertyBlock {
 public:
  explicit Material(const Shader* shader = nullptr) { SetShader(shader); }

  /// A new material with the same name, shader, keywords and properties; the caller's to destroy.
  Material& Copy() const;

  const Shader* GetShader() const { return shader; }

  /// Keywords and properties stay; properties that were never set take the shader's defaults.
  void SetShader(const Shader* newShader);

  void SetKeyword(std::string_view keyword, bool on);
  void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
  void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
  bool IsKeywordEnabled(std::string_view keyword) const;

  /// Sorted.
  const std::vector<std::string>& Keywords() const { return keywords; }

  /// The shader's variant for the keywords.
  int Variant() const { return variant; }

  /// Lower queues draw first among equal sorting orders; the shader's, unless one is set.
  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue = queue; }

  Texture* MainTexture() const { return GetTexture(property::kMainTexture); }
  void SetMainTexture(Texture* texture) { SetTexture(property::kMainTexture, texture); }

  /// "_Color"; white when it is not set.
  Color MainColor() const;
  void SetMainColor(Color color) { SetColor(property::kColor, color); }

  /// The scale and the offset of the texture property NAME are the vector "NAME_ST".
  Vector2 GetTextureScale(std::string_view texture) const;
  void SetTextureScale(std::string_view texture, Vector2 scale);
  Vector2 GetTextureOffset(std::string_view texture) const;
  void SetTextureOffset(std::string_view texture, Vector2 offset);

 private:
  Vector4 ScaleOffset(PropertyId id) const;
  void ChooseVariant();

  const Shader* shader = nullptr;
  std::vector<std::string> keywords;
  int variant = 0;
  std::optional<int> renderQueue;
};

}  // namespace quarn
