#pragma once

#include <unordered_map>

#include "engine/scene/component.h"

namespace quarn {

/// A service that exists once per run of the scripts, as a component that `SingtonMng` makes on first use.
class ISington {
 public:
  virtual ~ISington() = default;

  /// Called once, right after the component has been created and registered.
  virtual void SingtonInit() {}
};

/// The registry of singletons, and the root object that they live under. The root survives scene loads; a
/// restart destroys it, and all of them with it.
class SingtonMng : public Component, public ISington {
 public:
  /// The registered `T`, made first if there is none.
  template <std::derived_from<ISington> T>
  static T& GetMono() {
    return static_cast<T&>(GetMono(TypeOf<T>()));
  }

  template <std::derived_from<ISington> T>
  static bool Contains() {
    return Find(TypeOf<T>()) != nullptr;
  }

  /// Registers an existing component, without its `SingtonInit`. A second one of a class is an error.
  template <std::derived_from<ISington> T>
  static T& PushMono(T& component) {
    Register(TypeOf<T>(), component);
    return component;
  }

  /// Destroys every singleton at the end of the frame; until then `GetMono` still gives the old ones.
  static void Destroy();

  void SingtonInit() override;

 private:
  void OnDestroy() override;

  static Component& GetMono(const Type& type);
  static Component* Find(const Type& type);
  static void Register(const Type& type, Component& component);

  static inline std::unordered_map<const Type*, Ref<Component>> map;
};

}  // namespace quarn
