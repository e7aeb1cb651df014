#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/callback.h"
#include "engine/reflect/ref.h"
#include "engine/scene/routine.h"

namespace quarn {

class RectTransform;
class SceneObject;
class Transform;

/// A piece of data and behaviour on a scene object.
///
/// The engine calls the hooks below; an error that one throws is logged and the frame goes on. A component
/// pays only for the per-frame hooks that its class overrides. Templates get no hooks at all.
class Component : public Object {
 public:
  /// The object that carries this component. Not known yet inside a constructor.
  SceneObject& Owner() const { return *owner; }

  Transform& GetTransform() const;

  /// An error when the object has a plain transform.
  RectTransform& GetRectTransform() const;

  /// The object's name.
  const std::string& Name() const override;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool on);

  /// True from `OnEnable` until `OnDisable`: enabled, on an active object.
  bool IsActiveAndEnabled() const { return isRunning; }

  /// Whether `OnCreate` has been called.
  bool IsCreated() const { return isCreated; }

  /// Runs the routine's first step now. It ends silently when this component is destroyed or its object is
  /// switched off; on an object that is already off, it never starts.
  RoutineHandle StartRoutine(Routine routine);
  static void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
  void StopAllRoutines();

  /// When the object is first active, whether or not the component is enabled; in a copied tree, after all
  /// fields are set and before any `OnEnable`.
  virtual void OnCreate() {}
  virtual void OnEnable() {}

  /// Once, before the first `Update`.
  virtual void OnFirstFrame() {}
  virtual void Update() {}

  /// After all updates, routines and tweens of the frame.
  virtual void AfterUpdate() {}

  /// Also before `OnDestroy`.
  virtual void OnDisable() {}

  /// Only after an `OnCreate`. References to the tree being destroyed are still good.
  virtual void OnDestroy() {}

  /// The object, or one above it, has a new parent. This and the next two come once the component is created,
  /// whether or not it is enabled.
  virtual void OnParentChanged() {}

  /// A direct child was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}

  /// The size or the pivot of the object's rect transform has changed.
  virtual void OnRectChanged() {}

 protected:
  void Dispose() override;

 private:
  enum Hook : uint8_t { kFirstFrame, kUpdate, kAfterUpdate, kHookCount };
  static constexpr uint32_t kUnlisted = ~0U;

  template <class T, class... Args>
  friend T& Create(Args&&... args);
  friend RoutineHandle StartRoutineOn(Component& owner, Routine routine);
  friend class ComponentHooks;
  friend class SceneObject;

  /// An override has another type than our own member, or is out of our reach; either way the test fails.
  template <class T>
  void OnConstructed() {
    using Inherited = void (Component::*)();
    hasHook = {!requires {requires std::same_as<decltype(&T::OnFirstFrame), Inherited>;
  }
  , !requires { requires std::same_as<decltype(&T::Update), Inherited>; },
      !requires { requires std::same_as<decltype(&T::AfterUpdate), Inherited>; },
};
}  // namespace quarn

/// These bring the component in line with its object and its switch, calling the hooks that are due.
void CreateIfDue();
void Refresh();
void CallOnDestroy();

void Adopt(const RoutineHandle& routine);

SceneObject* owner = nullptr;
bool enabled = true;
bool isCreated = false;
bool isCreating = false;
bool isRunning = false;
bool hadOnDestroy = false;
std::array<bool, kHookCount> hasHook{};
std::array<uint32_t, kHookCount> placeInHookList{kUnlisted, kUnlisted, kUnlisted};
std::vector<RoutineHandle> routines;
}
;

}  // namespace quarn
