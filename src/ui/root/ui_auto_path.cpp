/*
 * Moves a window under its named layer of the current UI root and sorts it among the windows there
 * by `uiLayer`. With no root yet, `SetParent` and `RetryRoutine` call each other in turn, with a
 * pause between, until one exists.
 */
#include "src/ui/root/ui_auto_path.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "src/ui/root/ui_auto_root.h"

namespace quarn {
namespace {

constexpr float kRetrySeconds = 0.1f;

}  // namespace

QUARN_DESCRIBE(UIAutoPath, Component) {
  type.Field("uiRoot", &UIAutoPath::uiRoot, Authored | Scripts);
  type.Field("uiLayer", &UIAutoPath::uiLayer, Authored | Scripts);
  type.Field("bSet", &UIAutoPath::bSet, Scripts);
  type.Method("SetParent", &UIAutoPath::SetParent);
}

void UIAutoPath::SetParent() {
  // Drops a retry that is still waiting, so repeated enabling doesn't pile up several.
  StopRoutine(retrying);
  const UIAutoRoot* root = UIAutoRoot::Instance();
  if (!root) {
    LogWarning("UIAutoPath.instance is null");
    retrying = StartRoutine(RetryRoutine());
    return;
  }

  Transform* layer = root->GetLayerById(*this);
  // Unlike a missing root, a missing layer isn't retried.
  if (!layer) {
    LogWarning("UIAutoPath.Layer {} is null", uiRoot);
    return;
  }

  const int index = IndexIn(*layer);
  GetTransform().SetParent(layer, false);
  GetTransform().SetSiblingIndex(index);
  bSet = true;
}

// Relies on the windows standing in ascending order, since it stops at the first larger one. This
// window doesn't count itself: among orders 50, itself at 100, 100 and 200 it gets index 2, behind
// which only 200 follows.
int UIAutoPath::IndexIn(const Transform& layer) const {
  int index = 0;
  for (const Transform* child : layer.Children()) {
    const UIAutoPath* window = child->Owner().GetComponent<UIAutoPath>();
    if (!window) continue;
    if (window->uiLayer > uiLayer) break;
    if (window != this) ++index;
  }
  return index;
}

Routine UIAutoPath::RetryRoutine() {
  co_await Seconds(kRetrySeconds);
  SetParent();
}

}  // namespace quarn
