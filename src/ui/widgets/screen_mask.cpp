/*
 * Covers the screen with a transparent image that takes clicks, and points out one button when a
 * click misses it. Show puts the spotlight's position in the material and stores the callback. A
 * click on the image starts a routine that dims the screen, shrinks the radius through the
 * ShaderAnimation and fades out again. A click on the button runs the stored callback and switches
 * the object off. The material is created at setup, which therefore has to happen before Show
 * writes to it.
 */
#include "src/ui/widgets/screen_mask.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_utility.h"
#include "src/ui/animation/material_animations.h"
#include "src/ui/controls/t_button.h"

namespace quarn {
namespace {

constexpr Vector2 kDesignSize{750, 1344};
constexpr float kBlur = 3;
constexpr float kWidestRadius = 2000;
constexpr float kDimAlpha = 0.7f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

QUARN_DESCRIBE(ScreenMask, Image) {
  type.Field("maskBtn", &ScreenMask::maskBtn, Authored | Scripts);
  type.Field("shadow", &ScreenMask::shadow, Authored);
  type.Field("perfectWidth", &ScreenMask::perfectWidth, Authored);
  type.Method("Show", &ScreenMask::Show);
  type.Method("OnPointerClick", [](ScreenMask& self, const PointerEventData*) { self.OnPointerClick({}); });
  type.Method("OnPointerDown", [](ScreenMask& self, const PointerEventData*) { self.OnPointerDown({}); });
}

void ScreenMask::Show(Vector3 worldPos, float width, Callback<void()> finish) {
  // First, because a mask that has never been on is not set up yet.
  Owner().SetActive(true);
  // Needs asp from OnCreate: on a screen of 1500 x 2688 it is 2, so a width of 100 gives a radius
  // of 200.
  if (width > 0) perfectWidth = asp * width;
  StopRoutine(focusing);
  raycastTarget = true;
  SetColor(kClear);
  finishAction = std::move(finish);

  const Canvas* canvas = GetCanvas();
  const Vector2 point = WorldToScreenPoint(worldPos, canvas ? canvas->EventCamera() : nullptr);
  mat->SetFloat("posX", point.x);
  mat->SetFloat("posY", point.y);
}

Material* ScreenMask::GetMaterial() const { return mat; }

void ScreenMask::OnPointerClick(const PointerEventData&) {
  // Clicks while the effect runs are dropped, so it does not start over.
  if (!focusing.IsRunning()) focusing = StartRoutine(YieldClick());
}

void ScreenMask::OnCreate() {
  Image::OnCreate();
  mat = &Create<Material>(Shader::Find("Unlit/ScreenMask"));
  mat->SetFloat("blur", kBlur);
  if (auto* animation = Owner().GetComponent<ShaderAnimation>()) animation->mat = mat;
  // The smaller ratio wins, so 1500 x 1344 gives min(2, 1) = 1.
  asp = std::min(Screen::Size().x / kDesignSize.x, Screen::Size().y / kDesignSize.y);
  perfectWidth *= asp;
  if (!maskBtn) return;
  maskBtn->onClick.AddListener([self = Ref(this)] {
    if (self) self->BtnHandlerMaskBtn();
  });
}

void ScreenMask::OnDestroy() {
  Image::OnDestroy();
  Destroy(mat);
}

void ScreenMask::BtnHandlerMaskBtn() {
  finishAction();
  Owner().SetActive(false);
}

Routine ScreenMask::YieldClick() {
  SetColor({1, 1, 1, kDimAlpha});
  if (auto* animation = Owner().GetComponent<ShaderAnimation>()) {
    animation->fromF = kWidestRadius;
    animation->toF = perfectWidth;
    animation->isClock = true;
    co_await animation->YieldPlay();
  }
  // The alpha falls in a straight line from 0.7 and is 0.35 after a quarter of a second.
  for (const double start = Time::time; Time::time - start < kFadeSeconds;) {
    SetColor({1, 1, 1, Lerp(kDimAlpha, 0.0f, static_cast<float>(Time::time - start) / kFadeSeconds)});
    co_await NextFrame();
  }
  SetColor(kClear);
}

}  // namespace quarn
