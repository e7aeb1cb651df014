#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/property_block.h"

namespace quarn {

/// The numbers are those that materials give to a shader that takes its blend factors from properties.
enum class BlendFactor {
  Zero,
  One,
  DstColor,
  SrcColor,
  OneMinusDstColor,
  SrcAlpha,
  OneMinusSrcColor,
  DstAlpha,
  OneMinusDstAlpha,
  SrcAlphaSaturate,
  OneMinusSrcAlpha,
};

/// How a shader's fragments meet the target.
struct RenderState {
  /// A fixed factor, or the float property that holds it.
  struct Factor {
    BlendFactor fixed;
    std::optional<PropertyId> property;
  };

  enum class Depth { Off, Test, Write };
  enum class Cull { Off, Back, Front };

  Factor source{BlendFactor::One};
  Factor destination{BlendFactor::Zero};
  Depth depth = Depth::Write;
  Cull cull = Cull::Back;
  bool writesColor = true;
};

/// A GLSL ES 3.00 program that is compiled into the engine: "UI/PelkGraphic" is shaders/UI/PelkGraphic.glsl.
///
/// One file holds both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`. It is preceded by
/// shaders/include/prelude.glsl, which declares the vertex channels and the engine's uniforms, and by a
/// `#define` for each keyword that the material has enabled, for `PASS` and for `SHADER_LOD`. Every other
/// uniform is a property; an unset sampler is white, and an unset `NAME_ST` is (1, 1, 0, 0). Besides GLSL:
///
///     #include "fog.glsl"                        a file of shaders/include
///     #pragma blend SrcAlpha OneMinusSrcAlpha    `BlendFactor` names or float properties; else no blending
///     #pragma depth off | test | write           write, which also tests, is the default
///     #pragma cull off | back | front            back is the default; front faces run clockwise
///     #pragma color off                          draws depth alone
///     #pragma queue 3000                         the default for materials; else 2000
///     #pragma default _Color 1 1 1 1             a property's first value
class Shader {
 public:
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  /// The detail that shaders may spend, which they see as `SHADER_LOD`.
  static inline int globalMaximumLOD = 1000;

  /// Null when there is none, which is logged once for each name. Shaders live as long as the process.
  static const Shader* Find(std::string_view name);

  /// As `Find`, but a missing shader is an error for the caller.
  static const Shader& Named(std::string_view name);

  Shader(std::string name, std::string_view text);

  const std::string& Name() const { return name; }
  const std::string& Source() const { return source; }
  const RenderState& State() const { return state; }
  int Queue() const { return queue; }
  const PropertyBlock& Defaults() const { return defaults; }

  /// Numbers the combination of those `keywords` that the source mentions; they must be sorted.
  int VariantFor(std::span<const std::string> keywords) const;

  /// The `#define` lines of a variant.
  const std::string& DefinesOf(int variant) const { return variants[variant]; }

 private:
  void Append(std::string_view text);
  void ReadPragma(std::span<const std::string_view> words);

  std::string name;
  std::string source;
  RenderState state;
  int queue = kOpaqueQueue;
  PropertyBlock defaults;
  mutable std::vector<std::string> variants{""};
};

}  // namespace quarn
