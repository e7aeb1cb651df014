#pragma once

#include <concepts>

#include "engine/scene/scene_object.h"

namespace quarn {

/// Copies an object of a template or of the scene, with everything below it, into the scene: under `parent`
/// if one is given, keeping local values. Components take over their authored fields, and references that
/// point into the copied tree point into the copy. The copy is as active as the original.
SceneObject& Instantiate(SceneObject& original, Transform* parent = nullptr);

/// Copies the component's object, and gives the component's counterpart.
Component& Instantiate(Component& original, Transform* parent = nullptr);

template <std::derived_from<Component> T>
T& Instantiate(T& original, Transform* parent = nullptr) {
  return static_cast<T&>(Instantiate(static_cast<Component&>(original), parent));
}

}  // namespace quarn
