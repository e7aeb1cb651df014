/*
 * Turns a single-finger press into a ray from the camera and passes `onClick` the object that owns
 * the collider it hits; a miss raises nothing.
 */
#include "src/presentation/scene/model_click_handler.h"

#include "engine/reflect/describe.h"
#include "engine/scene/collider.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_object.h"

namespace quarn {

namespace {

constexpr float kReach = 100000;

bool IsSingleTap() {
  return Input::PointerWentDown() && Input::Touches().size() == 1 && Input::Touches()[0].tapCount == 1;
}

}  // namespace

QUARN_DESCRIBE(ModelClickHandler, Component) {
  type.Field("onClick", &ModelClickHandler::onClick, Scripts);
  type.Field("camera", &ModelClickHandler::camera, Authored);
}

// Replaces any camera set by a template; with none on this object, `Update` does nothing.
void ModelClickHandler::OnFirstFrame() { camera = Owner().GetComponent<Camera>(); }

void ModelClickHandler::Update() {
  if (!camera || !IsSingleTap()) return;
  const auto hit = Collider::Raycast(camera->ScreenPointToRay(Input::PointerPosition()), kReach);
  if (hit) onClick(&hit->collider->Owner());
}

}  // namespace quarn
