#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/handle.h"
#include "engine/render/shader.h"

namespace quarn::gl {

/// One variant of a shader, compiled.
class Program {
 public:
  struct Key {
    const Shader* shader;
    int variant;
    int pass;
    int lod;

    auto operator<=>(const Key&) const = default;
  };

  struct Uniform {
    PropertyId id;
    int location;
    uint32_t type;
    int textureUnit;
    Vector4 whenUnset;
  };

  /// A shader that does not compile is logged, and gives a program that is not usable.
  explicit Program(const Key& key);

  bool IsUsable() const { return static_cast<bool>(handle); }
  uint32_t Name() const { return handle.Name(); }
  std::span<const Uniform> Uniforms() const { return uniforms; }

 private:
  void ListUniforms();

  Handle handle;
  std::vector<Uniform> uniforms;
};

}  // namespace quarn::gl
