#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/vertex_stream.h"

namespace quarn {

class Camera;
class Canvas;
class Material;
class Texture;

/// A component that may refuse pointer hits on the graphics of its object and of all below it. It is asked
/// whether or not it is enabled.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;

  /// `eventCamera` is null on an overlay canvas.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

/// Something that a canvas draws inside a rect transform; by itself, a rectangle of its colour.
///
/// Setters only mark what is out of date. The mesh and the material are brought up to date once, after the
/// frame's layout; moving, scaling, tinting and fading leave the mesh alone. A subclass that overrides a
/// lifecycle hook calls this class's first.
class Graphic : public Component {
 public:
  bool raycastTarget = true;  ///< Whether pointers can hit it.

  /// The colour that the mesh is filled with.
  Color GetColor() const { return color; }
  void SetColor(Color value);

  /// Multiplies the finished mesh's colours, as controls do to show their state.
  Color Tint() const { return tint; }
  void SetTint(Color value) { tint = value; }

  /// What it is drawn with: the assigned material, else the default.
  virtual Material* GetMaterial() const;
  Material* AssignedMaterial() const;
  void SetMaterial(Material* value);

  /// Of the shader "UI/Default": the texture times the vertex colour.
  static Material& DefaultMaterial();

  /// Drawn as the material's "_MainTex". Never null: white when there is no picture.
  virtual Texture* MainTexture() const;

  /// The size that shows the content best, for layouts.
  virtual float PreferredWidth() { return 0; }
  virtual float PreferredHeight() { return 0; }

  /// Gives the rect transform the size of the picture, if there is one.
  virtual void SetNativeSize() {}

  /// The nearest enabled canvas on this object or above it.
  Canvas* GetCanvas() const;

  /// Whether the point lies in the rectangle and no filter here or above refuses it. `raycastTarget` is the
  /// caller's to check.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  /// A graphic that is marked while meshes are being filled, by itself or another, is filled again in the
  /// same frame.
  void SetVerticesDirty();

  /// `GetMaterial` or `MainTexture` has another answer.
  void SetMaterialDirty() { isMaterialDirty = true; }
  void SetAllDirty();

  /// The mesh as it was last filled.
  const VertexStream& GetMesh() const { return mesh; }

  /// Counts the fills.
  uint32_t MeshVersion() const { return meshVersion; }

  /// Fills the mesh now, if it is out of date.
  void RebuildIfDirty();

  /// Fills every mesh that is out of date, as each frame does.
  static void RebuildAllDirty();

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;

 protected:
  /// Fills the stream, which arrives empty. The object's mesh modifiers run after it.
  virtual void OnPopulateMesh(VertexStream& stream);

  /// Fixes the rect transform at this size, whatever its anchors were.
  void TakeSize(Vector2 size) const;

  /// For setters: stores the value, and marks the mesh when that is a change.
  template <class T>
  void ChangeMeshInput(T& input, const T& value) {
    if (input == value) return;
    input = value;
    SetVerticesDirty();
  }

 private:
  friend class CanvasBatch;

  void RefreshMaterial();

  Color color = kWhite;
  Color tint = kWhite;
  Ref<Material> material;
  Ref<Material> drawnMaterial;
  Ref<Texture> drawnTexture;
  VertexStream mesh;
  uint32_t meshVersion = 0;
  bool areVerticesDirty = true;
  bool isMaterialDirty = true;
  bool isQueued = false;
};

/// Changes the mesh of the graphic on its object after every fill, in the order of the components.
class MeshModifier : public Component {
 public:
  virtual void ModifyMesh(VertexStream& stream) = 0;

  Graphic* GetGraphic() const;

  /// Has the graphic filled again, after a change of settings.
  void SetVerticesDirty() const;

  void OnEnable() override { SetVerticesDirty(); }
  void OnDisable() override { SetVerticesDirty(); }
};

}  // namespace quarn
