/*
 * Keeps one list per hook and walks it in each frame. A component that still awaits its first
 * frame is only in the first-frame list; CallOnFirstFrame moves it to the update lists, so its
 * Update can follow in the same frame. Components know their own place in each list, which lets
 * Remove blank an entry without a search, and CloseGaps compacts the list between passes.
 */
#include "engine/scene/component_hooks.h"

#include "engine/base/log.h"

namespace quarn {
namespace {

/// A component that leaves makes a gap, so that a pass in progress is not disturbed.
struct HookList {
  std::vector<Component*> components;
  bool hasGaps = false;
};

std::array<HookList, 3> lists;

}  // namespace

void ComponentHooks::Join(Component& component) {
  if (component.hasHook[Component::kFirstFrame]) {
    Add(component, Component::kFirstFrame);
  } else {
    Add(component, Component::kUpdate);
    Add(component, Component::kAfterUpdate);
  }
}

void ComponentHooks::Leave(Component& component) {
  for (auto hook : {Component::kFirstFrame, Component::kUpdate, Component::kAfterUpdate})
    Remove(component, hook);
}

void ComponentHooks::CallOnFirstFrame() {
  // The list may grow meanwhile: what one component's first frame creates has its own in the same pass.
  const std::vector<Component*>& waiting = lists[Component::kFirstFrame].components;
  for (size_t i = 0; i < waiting.size(); ++i) {
    Component* component = waiting[i];
    if (!component) continue;
    // The component changes lists before its own code runs, so that a Leave from within
    // OnFirstFrame finds it in the update lists, and an error there does not bring the first frame
    // round again.
    Remove(*component, Component::kFirstFrame);
    component->hasHook[Component::kFirstFrame] = false;
    Join(*component);
    Guarded([component] { component->OnFirstFrame(); });
  }
  CloseGaps(Component::kFirstFrame);
}

void ComponentHooks::CallUpdate() { CallAll<Component::kUpdate, &Component::Update>(); }

void ComponentHooks::CallAfterUpdate() { CallAll<Component::kAfterUpdate, &Component::AfterUpdate>(); }

template <Component::Hook hook, void (Component::*method)()>
void ComponentHooks::CallAll() {
  // Entries may shift here because no index is in use yet. With A, B and C listed, B leaving
  // during A's call blanks entry 1, which the loop skips; the next pass moves C from 2 to 1.
  CloseGaps(hook);
  // Those that join during the pass wait for the next.
  const std::vector<Component*>& components = lists[hook].components;
  for (size_t i = 0, count = components.size(); i < count; ++i) {
    if (Component* component = components[i]) Guarded([component] { (component->*method)(); });
  }
}

void ComponentHooks::Add(Component& component, Component::Hook hook) {
  if (!component.hasHook[hook]) return;
  component.placeInHookList[hook] = lists[hook].components.size();
  lists[hook].components.push_back(&component);
}

void ComponentHooks::Remove(Component& component, Component::Hook hook) {
  const uint32_t place = std::exchange(component.placeInHookList[hook], Component::kUnlisted);
  if (place == Component::kUnlisted) return;
  lists[hook].components[place] = nullptr;
  lists[hook].hasGaps = true;
}

void ComponentHooks::CloseGaps(Component::Hook hook) {
  HookList& list = lists[hook];
  if (!std::exchange(list.hasGaps, false)) return;
  std::erase(list.components, nullptr);
  for (uint32_t i = 0; i < list.components.size(); ++i) list.components[i]->placeInHookList[hook] = i;
}

}  // namespace quarn
