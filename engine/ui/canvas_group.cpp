/*
 * Walks up the tree to tell whether groups allow interaction, and lets pointers through on
 * request. Switching a group makes the canvas lists stale, because they hold only enabled groups;
 * a new alpha needs no notice, since the batch reads it at each update.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_system.h"

namespace quarn {

QUARN_DESCRIBE(CanvasGroup, Component) {
  type.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, Authored | Scripts);
  type.Field("interactable", &CanvasGroup::interactable, Authored | Scripts);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, Authored | Scripts);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* above = &object; above; above = above->Parent()) {
    const auto* group = above->GetComponent<CanvasGroup>();
    // One locked group settles it, and an inner one cannot unlock.
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

bool CanvasGroup::IsRaycastLocationValid(Vector2 /*screenPoint*/, const Camera* /*eventCamera*/) const {
  return blocksRaycasts || !IsEnabled();
}

void CanvasGroup::OnEnable() { CanvasSystem::NoteChange(); }

void CanvasGroup::OnDisable() { CanvasSystem::NoteChange(); }

}  // namespace quarn
