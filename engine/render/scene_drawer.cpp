/*
 * Draws the picture of a frame when it was requested, a screenshot is due or the last frame is
 * wanted. The picture is cleared, active cameras draw in order of depth into it or their own
 * textures, and the overlay goes on top before screenshots are saved. All passes share one queue,
 * which is collected anew before its calls are drawn. Camera effects may run scripts, so cameras
 * and effects are held as references and tested again before use.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/scoped.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_stats.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

bool isRequested = false;
int64_t lastDrawnFrame = -1;
Ref<RenderTexture> picture;

// Kept between frames for their memory.
DrawQueue queue;
std::vector<Ref<Camera>> cameras;
std::vector<Ref<Component>> effects;

void DrawIfAskedFor() {
  const bool isLastWanted = SceneDrawer::drawsQuittingFrame && App::exitCode;
  // The exchange stands first so that the request is used up even when another reason would do.
  if (std::exchange(isRequested, false) || isLastWanted || !App::screenshotsDue.empty())
    SceneDrawer::DrawNow();
}

const FrameTask kDrawIfAskedFor(FramePhase::Draw, &DrawIfAskedFor);

/// By depth; equal ones stay in the order in which they were switched on.
void SortCameras() {
  cameras.clear();
  for (Camera* camera : Camera::All()) {
    const auto isDeeper = [&](Ref<Camera> other) { return other->depth > camera->depth; };
    // Goes in before the first deeper camera: depths 1, 0, 1 come out as 0, first 1, second 1.
    cameras.insert(std::ranges::find_if(cameras, isDeeper), camera);
  }
}

void DrawCollected(gl::Device& device) {
  queue.ForEach([&](const DrawCall& call) { device.Draw(call); });
}

void ApplyEffects(const Camera& camera, RenderTexture& target) {
  effects.clear();
  for (Component* component : camera.Owner().Components()) {
    // Gathered before any effect runs, since one may change the object's components.
    if (dynamic_cast<ICameraEffect*>(component)) effects.emplace_back(component);
  }
  for (const Ref<Component> effect : effects) {
    if (!effect || !effect->IsActiveAndEnabled()) continue;
    // An effect reads a copy of the target while it writes to the target, so the next effect
    // starts from its result.
    const TemporaryTexture source(target.Width(), target.Height());
    Drawing::Blit(target, *source);
    Guarded([&] { dynamic_cast<ICameraEffect&>(*effect).OnRenderImage(*source, target); });
  }
}

void DrawOverlay(gl::Device& device) {
  queue.Collect(nullptr);
  device.SetTarget(SceneDrawer::Picture());
  // Depth left by the cameras must not hide the overlay.
  device.ClearDepth();
  device.SetFlatView(Screen::Size());
  DrawCollected(device);
}

void SaveScreenshots(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // Encoded once, however many paths want it.
  const std::string png = SceneDrawer::ReadPicture().EncodePng();
  for (const std::string& path : paths) {
    Guarded([&] {
      CreateFolder(std::string(FolderOf(path)));
      WriteFile(path, png);
    });
  }
}

}  // namespace

void SceneDrawer::RequestFrame() { isRequested = true; }

void SceneDrawer::DrawNow() {
  // Taken before drawing, so a screenshot asked for by a script during it waits for the next draw.
  const std::vector<std::string> screenshots = std::exchange(App::screenshotsDue, {});
  gl::Device& device = gl::Device::Get();
  // After a change of screen size, the next call of Picture makes one that fits.
  if (picture && picture->Size() != Screen::Size()) DestroyImmediate(picture);
  // Needed even with cameras, as they may clear nothing or draw elsewhere.
  Drawing::Clear(Picture(), kBlack);
  SortCameras();
  for (const Ref<Camera> camera : cameras) {
    // An earlier camera's effect may have called the scripts.
    if (camera && camera->IsActiveAndEnabled()) DrawCamera(*camera);
  }
  DrawOverlay(device);
  lastDrawnFrame = Time::frameCount;
  ++RenderStats::framesDrawn;
  SaveScreenshots(screenshots);
}

// Starts out false, as no frame has the number -1, and becomes false again when the frame count
// moves on.
bool SceneDrawer::IsUpToDate() { return picture && lastDrawnFrame == Time::frameCount; }

RenderTexture& SceneDrawer::Picture() {
  if (!picture) picture = &Create<RenderTexture>(Screen::Width(), Screen::Height(), true);
  return *picture;
}

Bitmap SceneDrawer::ReadPicture() {
  Bitmap pixels = Drawing::ReadPixels(Picture());
  // Changes the copy that was read; the picture keeps its alpha.
  for (Color32& pixel : pixels.pixels) pixel.a = 255;
  return pixels;
}

void SceneDrawer::DrawCamera(Camera& camera) {
  // Lives to the end of the function, so it covers the effects as well.
  const ScopedValue drawing(Camera::current, &camera);
  RenderTexture& target = camera.targetTexture ? *camera.targetTexture : Picture();
  queue.Collect(&camera);

  gl::Device& device = gl::Device::Get();
  device.SetTarget(target);
  if (camera.clearFlags == CameraClearFlags::SolidColor) device.ClearColor(camera.backgroundColor);
  // A camera that clears depth without colour draws over what earlier cameras left.
  if (camera.clearFlags != CameraClearFlags::Nothing) device.ClearDepth();
  device.SetView(camera);
  DrawCollected(device);
  ApplyEffects(camera, target);
}

}  // namespace quarn
