/*
 * Drives a component's life cycle by comparing its flags with the state of its object.
 * `CreateIfDue` calls `OnCreate` once, `Refresh` pairs `OnEnable` with `OnDisable`, and `Dispose`
 * finishes both before detaching from the owner. Flags change before the hook they belong to, so a
 * hook that calls back in sees the new state.
 */
#include "engine/scene/component.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component_hooks.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(Component, Object) {
  type.Property("object", &Component::Owner);
  type.Property("transform", &Component::GetTransform);
  type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled, Authored | Scripts);
  type.Method("GetComponent",
              [](Component& self, const Type& wanted) { return self.Owner().GetComponent(wanted); });
}

Transform& Component::GetTransform() const { return owner->GetTransform(); }

RectTransform& Component::GetRectTransform() const {
  RectTransform* rect = GetTransform().AsRect();
  if (!rect) throw Error("\"{}\" has no RectTransform", Name());
  return *rect;
}

const std::string& Component::Name() const { return owner->name; }

void Component::SetEnabled(bool on) {
  enabled = on;
  Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (IsEnding() || !owner->IsActiveInHierarchy()) return {};
  return StartRoutineOn(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // The list is emptied first, so changes to `routines` while one stops cannot disturb the loop.
  for (const RoutineHandle& routine : std::exchange(routines, {})) routine.Stop();
}

void Component::Adopt(const RoutineHandle& routine) {
  // Swept only when the list would grow, which keeps a busy host's starts cheap.
  if (routines.size() == routines.capacity()) {
    std::erase_if(routines, [](const RoutineHandle& known) { return !known.IsRunning(); });
    routines.reserve(routines.size() * 2);
  }
  routines.push_back(routine);
}

void Component::Dispose() {
  // Refreshing first puts `OnDisable` before `OnDestroy`. The owner lets go last because the steps
  // before still use it.
  Refresh();
  CallOnDestroy();
  owner->Remove(*this);
}

void Component::CreateIfDue() {
  if (isCreated || IsEnding() || !owner->IsActiveInHierarchy()) return;
  isCreated = true;
  // Keeps `Refresh` from calling `OnEnable` in the middle of `OnCreate`; `Refresh` has to run
  // again afterwards to enable the component.
  const ScopedValue creating(isCreating, true);
  Guarded([this] { OnCreate(); });
}

void Component::Refresh() {
  const bool isActive = !IsEnding() && owner->IsActiveInHierarchy();
  // Stands before the early return because a disabled component can still have routines; only an
  // inactive object or the component's end stops them.
  if (!isActive && !routines.empty()) StopAllRoutines();

  const bool shouldRun = isActive && enabled && isCreated && !isCreating;
  if (shouldRun == isRunning) return;
  isRunning = shouldRun;
  if (shouldRun) {
    ComponentHooks::Join(*this);
    Guarded([this] { OnEnable(); });
  } else {
    ComponentHooks::Leave(*this);
    Guarded([this] { OnDisable(); });
  }
}

void Component::CallOnDestroy() {
  if (isCreated && !std::exchange(hadOnDestroy, true)) Guarded([this] { OnDestroy(); });
}

}  // namespace quarn
