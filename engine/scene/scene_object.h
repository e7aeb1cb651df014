#pragma once

#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace quarn {

/// A named node of the scene, or of a template, that carries a transform and any other components.
///
/// Lookups give plain pointers, null for nothing, which are good until the end of the frame; keep a `Ref` for
/// longer. They find interfaces as well as component classes.
class SceneObject final : public Object {
 public:
  std::string name;

  /// Makes an active object at the top of the scene.
  static SceneObject& New(std::string name);

  /// Makes an object outside the scene, whose tree gets no hooks: a template, or a tree still being built.
  static SceneObject& NewDormant(std::string name);

  /// The first active object of that name, searching depth first; "a/b" is the child b of such an object a.
  static SceneObject* Find(std::string_view path);

  /// The objects at the top of the scene, oldest first.
  static const std::list<SceneObject*>& Roots();

  /// Changes whenever an object of the scene is added, removed, moved in the tree, switched or given another
  /// layer, so that whatever caches a walk of the tree knows when to repeat it.
  static uint64_t TreeVersion();

  const std::string& Name() const override { return name; }

  Transform& GetTransform() const { return *transform; }
  SceneObject* Parent() const;

  bool IsActiveSelf() const { return activeSelf; }

  /// Switched on, like all above it, and part of the scene.
  bool IsActiveInHierarchy() const { return activeInHierarchy; }

  void SetActive(bool on);

  int Layer() const { return layer; }
  void SetLayer(int newLayer);

  /// Also on everything below, active or not.
  void SetLayerOfTree(int newLayer);

  bool IsDormant() const { return isDormant; }

  /// Moves a dormant root, with its tree, into the scene: under `parent` if one is given, keeping local
  /// values.
  void Wake(Transform* parent = nullptr);

  /// Lets a root object and its tree survive scene loads.
  void KeepAcrossScenes() { isKept = true; }
  bool IsKeptAcrossScenes() const { return isKept; }

  /// On an active object, `OnCreate` and `OnEnable` run before this returns. Adding a `RectTransform`
  /// replaces a plain transform, and gives the present one when the object already has one.
  Component& AddComponent(const Type& type);

  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
  }

  /// The two halves of `AddComponent`, for building a tree from a list of components.
  void AddRequirementsOf(const Type& type);
  Component& AddComponentAlone(const Type& type);

  /// The transform first, then in the order of adding. Copy it before a loop that calls out.
  std::span<Component* const> Components() const { return components; }

  Component* GetComponent(const Type& type) const;

  template <class T>
  T* GetComponent() const {
    for (Component* component : components) {
      if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }

  /// On this object or the nearest one above it, active or not.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->Parent()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// On this object and below it, parents before children. Switched-off branches count only when asked for.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    VisitTree(includeInactive, [&](SceneObject& object) {
      for (Component* component : object.components) {
        if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
      }
    });
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    const std::vector<T*> found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  /// Calls `visit` with this object and those below it, parents first. `visit` must leave the tree as it is.
  template <class Visit>
  void VisitTree(bool includeInactive, Visit&& visit) {
    visit(*this);
    for (Transform* child : transform->Children()) {
      if (includeInactive || child->Owner().activeSelf) child->Owner().VisitTree(includeInactive, visit);
    }
  }

 private:
  template <class T, class... Args>
  friend T& Create(Args&&... args);
  friend class Component;
  friend class RectTransform;
  friend class Transform;

  explicit SceneObject(std::string name) : name(std::move(name)) {}

  void Dispose() override;

  Component& Attach(const Type& type);
  Component& ReplaceTransform(const Type& type);
  void Remove(Component& component);

  /// Brings the tree in line after a switch or a move, and calls the hooks that are due.
  void RefreshActivity();
  void SpreadActivity(bool parentIsActive);
  void RefreshRootListing();

  /// Calls a hook of the created components of this object, or of its whole tree.
  void Notify(void (Component::*hook)());
  void NotifyTree(void (Component::*hook)());
  static void NoteTreeChange();

  Transform* transform = nullptr;
  std::vector<Component*> components;
  std::list<SceneObject*>::iterator rootListing;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool isDormant = true;
  bool isListedAsRoot = false;
  bool isKept = false;
};

}  // namespace quarn
