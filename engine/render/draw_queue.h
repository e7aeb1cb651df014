#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace quarn {

class Camera;

/// One draw call. What it points to must stay as it is until the drawing is over. Without geometry, a
/// material or a shader, it draws nothing.
struct DrawCall {
  const Geometry* geometry = nullptr;
  const Material* material = nullptr;
  Matrix4 localToWorld;
  const Texture* mainTexture = nullptr;       ///< In place of the material's "_MainTex".
  const PropertyBlock* properties = nullptr;  ///< In place of the material's own.
  uint32_t firstCorner = 0;                   ///< With `cornerCount`, a range of the geometry's corners.
  uint32_t cornerCount = ~0U;
};

/// What one camera, or the overlay, is about to draw.
///
/// Opaque groups (a render queue up to 2500) come before all others. Within each half the sorting order
/// decides, then the render queue, then the distance (opaque near to far, else far to near), then which was
/// switched on first. The calls of a group stay together and in their order.
class DrawQueue {
 public:
  /// Null for the overlay, which is drawn over all cameras, and whose world units are the screen's pixels.
  const Camera* GetCamera() const { return camera; }

  /// Starts a group, which the following calls belong to.
  void BeginGroup(int sortingOrder, Vector3 worldPosition, int renderQueue = Shader::kTransparentQueue);
  void Add(const DrawCall& call);

  /// Replaces the contents by what all running drawables submit, sorted.
  void Collect(const Camera* viewer);

  /// Calls `visit` with each call, in the order of drawing.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Group& group : groups) {
      for (const DrawCall& call : std::span(calls).subspan(group.firstCall, group.callCount)) visit(call);
    }
  }

 private:
  struct Group {
    bool isTransparent;
    int sortingOrder;
    int renderQueue;
    float distanceKey;
    size_t firstCall;
    size_t callCount = 0;

    auto operator<=>(const Group&) const = default;
  };

  const Camera* camera = nullptr;
  Matrix4 worldToView;
  std::vector<Group> groups;
  std::vector<DrawCall> calls;
};

/// A component that draws while it is running: a renderer, a canvas. An override of `OnEnable` or `OnDisable`
/// must call the one here.
class Drawable : public Component {
 public:
  /// Called for each camera and once for the overlay, and only in frames that are drawn. The drawable decides
  /// whether it shows there (see `Camera::Shows`). It must not change the scene.
  virtual void Submit(DrawQueue& queue) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawQueue;

  // The running drawables form a list, oldest first.
  static inline Drawable* oldest = nullptr;
  static inline Drawable* newest = nullptr;
  Drawable* older = nullptr;
  Drawable* newer = nullptr;
};

}  // namespace quarn
