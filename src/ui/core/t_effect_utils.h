#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/vertex_stream.h"

namespace quarn {

class Material;
class TPixelMask;
class Texture;

/// A material variant, which all graphics with the same inputs share.
struct GUIMaterialData {
  std::string id;
  Ref<Material> mat;
  std::vector<Ref<SceneObject>> children;  ///< The users, once for each registration.
};

/// The toolkit's cache of material variants, and its effects on meshes.
struct TEffectUtils {
  /// The variants that have users, by key.
  static inline std::unordered_map<std::string, std::shared_ptr<GUIMaterialData>> managedMaterials;

  /// What graphics without a variant are drawn with, and what variants are copied from. Made on first use.
  static Material& DefaultGraphicMaterial();
  static void SetDefaultGraphicMaterial(Material* material);
  static Material& DefaultSDFGraphicMaterial();
  static void SetDefaultSDFGraphicMaterial(Material* material);

  /// Registers `o` with the variant for these inputs. Null when they need none: nothing set, and a gray of
  /// -1.
  static std::shared_ptr<GUIMaterialData> GetGraphicMaterial(Ref<SceneObject> o, Texture* alphaTex,
                                                             TPixelMask* mask, int gray, Texture* mainTex,
                                                             bool isSDF, Texture* selfMask);

  /// Ends one registration of `o`. The last one takes the variant with it. Null is ignored.
  static void ClearMaterial(Ref<SceneObject> o, GUIMaterialData* matData);

  /// The nearest `T` above `o`, which is not searched itself.
  template <class T>
  static T* GetComonentInParent(const SceneObject& o) {
    return o.Parent() ? o.Parent()->GetComponentInParent<T>() : nullptr;
  }

  // These six leave the stream as a triangle list. They do nothing when `to` is itself switched off.

  static void ApplyShadow(const SceneObject& to, VertexStream& vh, Color color, float x, float y);

  /// Eight shadows for each whole unit of the width `x`; `y` is not used. Millions of vertices are an error.
  static void ApplyOutLine(const SceneObject& to, VertexStream& vh, Color color, float x, float y);

  /// Replaces the colours: `color1` at the top, `color2` at the bottom.
  static void ApplyGradientColor(const SceneObject& to, VertexStream& vh, Color color1, Color color2);

  /// Sets uv1, which samples the self mask, to each vertex's place within the mesh's bounds.
  static void ApplyPicMask(const SceneObject& to, VertexStream& vh);

  /// Squeezes the mesh into the left (or lower) half of the rectangle and mirrors it into the other.
  static void AddFlipLR(const RectTransform& to, VertexStream& vh);
  static void AddFlipBT(const RectTransform& to, VertexStream& vh);

  /// Appends a copy of the vertices from `start` up to `end`, and turns the originals into its shadow.
  static void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                                   float y);

  /// The bounds of the positions. Without any they are inside out, from 2^31 to -2^31.
  static Rect GetRect(std::span<const UIVertex> stream);
};

}  // namespace quarn
