/*
 * Fits root canvases to the screen or a camera's view and hands their merged graphics to the draw
 * queue. Mode, camera and scale are read through the topmost canvas, so a nested canvas's own
 * settings lie idle while it is nested. The first fit saves the placement it is about to
 * overwrite, and a canvas that comes under another one gets it back. Drawing goes through the
 * lists that `CanvasSystem` deals out, which must be fresh before the batch rebuilds its geometry.
 */
#include "engine/ui/canvas.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas_batch.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"

namespace quarn {
namespace {

Vector2 TargetSize(const Camera* camera) { return camera ? camera->PixelSize() : Screen::Size(); }

}  // namespace

QUARN_DESCRIBE(RenderMode) {
  type.Enumerator("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay);
  type.Enumerator("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera);
  type.Enumerator("WorldSpace", RenderMode::WorldSpace);
}

QUARN_DESCRIBE(Canvas, Component) {
  type.Requires<RectTransform>();
  type.Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode, Authored | Scripts);
  type.Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera, Authored | Scripts);
  // A plain field, so a new distance shows at the next fit, whereas the mode and camera setters
  // fit at once.
  type.Field("planeDistance", &Canvas::planeDistance, Authored | Scripts);
  type.Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder, Authored | Scripts);
  type.Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting, Authored | Scripts);
  type.Property("scaleFactor", &Canvas::ScaleFactor);
  type.Property("isRootCanvas", &Canvas::IsRootCanvas);
  type.Property("rootCanvas", &Canvas::RootCanvas);
}

Canvas::Canvas() : batch(std::make_unique<CanvasBatch>()) {}

// Defined here because `unique_ptr` needs the complete `CanvasBatch` to delete it, and the header
// only declares that class.
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode = mode;
  // Before creation there is nothing to fit yet; `OnCreate` does it with whatever has been set by
  // then.
  if (IsCreated()) FitToScreen();
}

Camera* Canvas::WorldCamera() const { return RootCanvas().worldCamera; }

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera = camera;
  if (IsCreated()) FitToScreen();
}

Camera* Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  if (root.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root.renderMode == RenderMode::WorldSpace && !root.worldCamera) return Camera::Main();
  return root.worldCamera;
}

void Canvas::SetOverrideSorting(bool on) {
  overrideSorting = on;
  // The flag decides which batch the graphics below go to, so the lists must be dealt out again.
  CanvasSystem::NoteChange();
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  const auto* scaler = root.Owner().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->IsEnabled() || root.renderMode == RenderMode::WorldSpace) return 1;
  return scaler->FactorFor(TargetSize(root.EventCamera()));
}

Canvas& Canvas::RootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  // The walk goes on to the top instead of stopping at the first canvas, so the last one found
  // wins. Disabled canvases count too.
  for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
    if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
  }
  return *root;
}

std::span<Canvas* const> Canvas::InDrawOrder() { return CanvasSystem::InDrawOrder(); }

std::span<Graphic* const> Canvas::Graphics() const {
  CanvasSystem::RefreshLists();
  return batch->Graphics();
}

void Canvas::FitToScreen() {
  if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform& rect = GetRectTransform();
  // Saved once only: a second fit would otherwise save the fitted values as the canvas's own.
  if (!ownPlacement) {
    ownPlacement = {rect.SizeDelta(), rect.AnchoredPosition(), rect.LocalPosition().z, rect.LocalRotation(),
                    rect.LocalScale()};
  }

  const Camera* camera = EventCamera();
  const Vector2 pixels = TargetSize(camera);
  // An overlay on 1080x1920 pixels at factor 1.2 is 900x1600 units, with scale 1920 / 1600 = 1.2.
  // Before a camera that sees 10 world units at the plane, the scale is 10 / 1600 = 0.00625.
  const Vector2 size = pixels / ScaleFactor();
  const float worldHeight = camera ? camera->ViewHeightAt(planeDistance) : pixels.y;
  const float scale = worldHeight / size.y;
  const Quaternion rotation = camera ? camera->GetTransform().Rotation() : Quaternion();
  const Vector3 middle = camera ? camera->GetTransform().Position() + rotation * kForward * planeDistance
                                : ToVector3(pixels / 2);
  // The position set below is the pivot's, not the middle's. With pivot (0, 0) in the overlay
  // example this is (-540, -960), which leads from the middle (540, 960) to the corner (0, 0).
  const Vector2 toPivot = Scale(rect.Pivot() - Vector2{0.5f, 0.5f}, size) * scale;
  // Divided out below so that the world scale comes out right: under a parent scaled by 2, a scale
  // of 1.2 becomes a local 0.6. A zero cannot be divided out and is ignored.
  const float inherited = rect.Parent() ? rect.Parent()->LossyScale().y : 1;

  rect.SetRotation(rotation);
  rect.SetLocalScale(kUnitScale * (inherited != 0 ? scale / inherited : scale));
  rect.SetSize(0, size.x);
  rect.SetSize(1, size.y);
  rect.SetPosition(middle + rotation * ToVector3(toPivot));

  // Glyphs are rendered for the density at which they are shown.
  if (const float factor = ScaleFactor(); std::exchange(fittedScaleFactor, factor) != factor) {
    for (Graphic* graphic : Owner().GetComponentsInChildren<Graphic>()) graphic->SetVerticesDirty();
  }
}

void Canvas::Submit(DrawQueue& queue) {
  // Asking for the graphics also refreshes the lists that `Update` works from.
  if (Graphics().empty() || !ShowsIn(queue.GetCamera())) return;
  batch->Update();
  queue.BeginGroup(sortingOrder, SortingPosition());
  for (const DrawCall& call : batch->Calls()) queue.Add(call);
}

void Canvas::OnCreate() { FitToScreen(); }

void Canvas::OnEnable() {
  Drawable::OnEnable();
  CanvasSystem::Add(*this);
  // Only running canvases are fitted each frame, so the screen may have changed while this one was
  // off.
  FitToScreen();
}

void Canvas::OnDisable() {
  Drawable::OnDisable();
  CanvasSystem::Remove(*this);
}

// Even a disabled canvas counts, as it hides what is below it.
void Canvas::OnDestroy() { CanvasSystem::NoteChange(); }

void Canvas::OnParentChanged() {
  if (!IsRootCanvas()) RestorePlacement();
}

Vector3 Canvas::SortingPosition() const {
  // The canvases of one screen count as equally far, whatever rounding makes of their own places.
  const Canvas& placed = GetRenderMode() == RenderMode::WorldSpace ? *this : RootCanvas();
  return placed.GetTransform().Position();
}

bool Canvas::ShowsIn(const Camera* camera) const {
  if (GetRenderMode() == RenderMode::WorldSpace) return camera && camera->Shows(Owner().Layer());
  // Null equals null here: an overlay, or a camera canvas without a camera, shows only in the pass
  // that has no camera.
  return camera == EventCamera();
}

// A window is a root canvas for a moment, between being switched on and moving under the UI root.
void Canvas::RestorePlacement() {
  // Emptied as it is read, so that the next fit as a root saves the placement afresh.
  const std::optional<Placement> own = std::exchange(ownPlacement, std::nullopt);
  if (!own) return;
  RectTransform& rect = GetRectTransform();
  // Only z was saved of the local position; x and y return with the anchored position, which
  // therefore comes after.
  rect.SetLocalPosition({0, 0, own->z});
  rect.SetAnchoredPosition(own->anchoredPosition);
  rect.SetLocalRotation(own->rotation);
  rect.SetLocalScale(own->scale);
  rect.SetSizeDelta(own->sizeDelta);
}

}  // namespace quarn
