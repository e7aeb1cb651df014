#include "src/debug/screen_capture_provider.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/drawing.h"
#include "engine/render/scene_drawer.h"

namespace quarn {

QUARN_DESCRIBE(ScreenCaptureProvider, Component) {
  type.StaticMethod("GetScreenTexture", &ScreenCaptureProvider::GetScreenTexture);
}

void ScreenCaptureProvider::GetScreenTexture(RenderTexture* rt, const Callback<void()>& cb) {
  if (rt) rts.emplace_back(rt);
  if (cb) allCB.push_back(cb);
}

void ScreenCaptureProvider::AfterUpdate() {
  std::erase_if(rts, [](Ref<RenderTexture> rt) { return !rt; });
  if (!rts.empty() || !allCB.empty()) SceneDrawer::RequestFrame();
}

void ScreenCaptureProvider::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Drawing::Blit(source, destination);
  for (const Ref<RenderTexture> rt : rts) {
    if (rt) Drawing::Blit(destination, *rt);
  }
  // Taken first: a callback may register another for the next frame, and one that fails must not come again.
  for (const Callback<void()>& cb : std::exchange(allCB, {})) Guarded(cb);
}

}  // namespace quarn
