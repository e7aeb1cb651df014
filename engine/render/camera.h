#pragma once

#include <span>

#include "engine/base/matrix.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace quarn {

/// What a camera wipes from its target before it draws.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A view of the scene from its object's place, along the forward axis; the object's scale does not count.
///
/// Screen points are pixels of the target from its lower left, viewport points fractions of it. The z of both
/// is the distance in front of the camera, in world units.
class Camera final : public Component {
 public:
  float depth = 0;         ///< Cameras draw in rising order of this.
  float fieldOfView = 60;  ///< Vertical, in degrees.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height of the view.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  uint32_t cullingMask = Layers::kAll;  ///< A bit for each layer that it shows.
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = kBlack;
  Ref<RenderTexture> targetTexture;  ///< None is the screen.

  /// The running camera on an object named "Main Camera"; null when there is none.
  static Camera* Main();

  /// The camera that is drawing at this moment; null outside the drawing.
  static Camera* Current() { return current; }

  /// The running cameras, in the order in which they were switched on.
  static std::span<Camera* const> All();

  /// Of the target.
  Vector2 PixelSize() const;

  /// Width divided by height.
  float Aspect() const;

  /// The height, in world units, of what is seen at a distance.
  float ViewHeightAt(float distance) const;

  bool Shows(int layer) const { return Layers::Includes(cullingMask, layer); }

  Matrix4 WorldToView() const;
  Matrix4 Projection() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  /// Starts on the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneDrawer;

  Vector2 ViewSizeAt(float distance) const;

  static inline Camera* current = nullptr;
};

/// A full-screen pass. Running components of this kind on a camera's object work on its picture, in their
/// order, once the camera has drawn.
class ICameraEffect {
 public:
  /// Fills `destination` from `source`, usually through `Drawing::Blit`.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

 protected:
  ~ICameraEffect() = default;
};

}  // namespace quarn
