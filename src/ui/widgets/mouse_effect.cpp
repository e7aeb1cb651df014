/*
 * Puts a pooled copy of the template at each press and takes it back after a short wait. `Update`
 * turns the press into a point on the canvas and starts one `ShowOne` routine for it, so quick
 * presses show several copies at once. `showing` lists the copies in use, and `Retire` is the one
 * way out of it.
 */
#include "src/ui/widgets/mouse_effect.h"

#include "engine/reflect/describe.h"
#include "engine/scene/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

constexpr float kShowSeconds = 0.5f;

}  // namespace

QUARN_DESCRIBE(MouseEffect, Component) {
  type.Internal();
  type.Field("follow", &MouseEffect::follow, Authored);
}

void MouseEffect::Update() {
  const Canvas* canvas = Input::PointerWentDown() ? Owner().GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return;
  const auto point =
      ScreenPointToLocalPoint(canvas->GetRectTransform(), Input::PointerPosition(), canvas->EventCamera());
  if (point) StartRoutine(ShowOne(*point));
}

/// Switching the object off ends the routines, which would leave their copies showing for good.
void MouseEffect::OnDisable() {
  // Comes first, so that no routine wakes later and puts a copy into the pool a second time.
  StopAllRoutines();
  while (!showing.empty()) Retire(showing.front());
}

Ref<SceneObject> MouseEffect::MakeCopy() const {
  RectTransform& copy = Instantiate(*follow, follow->Parent());
  // The template's own scale, rotation and position are not wanted; `ShowOne` places the copy for
  // each press.
  copy.SetLocalScale(kUnitScale);
  copy.SetRotation({});
  copy.SetLocalPosition({});
  return &copy.Owner();
}

Routine MouseEffect::ShowOne(Vector2 point) {
  const Ref<SceneObject> copy = pool.Get();
  // Listed before the wait, so that `OnDisable` can find the copy if the routine never resumes.
  showing.push_back(copy);
  copy->SetActive(true);
  copy->GetTransform().GetRectTransform().SetAnchoredPosition(point);
  co_await Seconds(kShowSeconds);
  Retire(copy);
}

// Taken by value because `OnDisable` passes the front of `showing`, which is erased here. A copy
// that no longer exists still leaves the list, which lets that loop end, but does not go back to
// the pool.
void MouseEffect::Retire(Ref<SceneObject> copy) {
  std::erase_if(showing, [&](Ref<SceneObject> other) { return other.Id() == copy.Id(); });
  if (!copy) return;
  copy->SetActive(false);
  pool.PushBack(copy);
}

}  // namespace quarn
