#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/base/quaternion.h"
#include "engine/render/draw_queue.h"

namespace quarn {

class Camera;
class CanvasBatch;
class Graphic;

enum class RenderMode {
  ScreenSpaceOverlay,  ///< Covers the screen, over all cameras; its world units are screen pixels.
  ScreenSpaceCamera,   ///< Fills the view of `worldCamera`; without one it is an overlay.
  WorldSpace,          ///< Stays where it is put, for every camera that sees its layer.
};

/// Draws the graphics on and below its object, parents first and siblings in order.
///
/// A root canvas has no other above it, and in the screen modes it sets its own rect transform. A nested one
/// takes mode, camera and scale from its root, and is drawn as part of the canvas above it unless it
/// overrides the sorting. Disabling a canvas hides everything below it.
class Canvas : public Drawable {
 public:
  float planeDistance = 100;  ///< From the camera, in the camera mode.

  Canvas();
  ~Canvas() override;

  RenderMode GetRenderMode() const { return RootCanvas().renderMode; }
  void SetRenderMode(RenderMode mode);

  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);

  /// The camera through which screen points meet this canvas; null for an overlay.
  Camera* EventCamera() const;

  /// Higher orders are drawn later, among canvases and renderers alike.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  bool OverrideSorting() const { return overrideSorting; }
  void SetOverrideSorting(bool on);

  /// Screen pixels to a canvas unit; a `CanvasScaler` on the root decides it.
  float ScaleFactor() const;

  bool IsRootCanvas() const { return &RootCanvas() == this; }
  Canvas& RootCanvas() const;

  /// The canvases that draw (roots, and those that override the sorting), from back to front: by camera depth
  /// with overlays last, then by sorting order, then the farthest, then the oldest first. Good until the next
  /// call.
  static std::span<Canvas* const> InDrawOrder();

  /// The active, enabled graphics that this canvas draws, from back to front. Good until the scene changes.
  std::span<Graphic* const> Graphics() const;

  /// Sets the rect transform of a root canvas from the screen and the camera, as each frame does.
  void FitToScreen();

  void Submit(DrawQueue& queue) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override;

 private:
  friend class CanvasSystem;

  /// What fitting overwrites.
  struct Placement {
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    float z;
    Quaternion rotation;
    Vector3 scale;
  };

  Vector3 SortingPosition() const;
  bool ShowsIn(const Camera* camera) const;
  void RestorePlacement();

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float fittedScaleFactor = 1;
  std::optional<Placement> ownPlacement;
  std::unique_ptr<CanvasBatch> batch;
};

}  // namespace quarn
