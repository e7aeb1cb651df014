/*
 * Builds, wakes, switches, searches and destroys the nodes of the scene tree. A switch, a wake or
 * a move ends in `RefreshActivity`, which updates the root list, spreads the new state downwards
 * and only then lets the gathered components run their hooks. `Batch` does that gathering, so a
 * hook that changes the tree cannot upset the walk that found it. The root list and the tree
 * version are shared by all objects. An object starts dormant and stays out of the list until
 * `Wake`.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"

namespace quarn {
namespace {

// A list, because a listed object keeps its own iterator in `rootListing`, which must stay valid
// while other roots come and go.
std::list<SceneObject*> roots;
uint64_t treeVersion = 0;

/// The components that are due a hook, gathered before any is called because a hook may change the tree.
/// Nested batches share one store, so that switching objects allocates nothing.
class Batch {
 public:
  Batch() = default;
  // A copy would cut the store back to `start` when it dies, while the first batch still needs its
  // entries.
  Batch(const Batch&) = delete;
  ~Batch() { store.resize(start); }

  /// Adds to the innermost batch.
  static void Add(const SceneObject& object) {
    store.insert(store.end(), object.Components().begin(), object.Components().end());
  }

  template <class Call>
  void Forwards(Call call) const {
    // Goes by index, since a call may open a nested batch whose additions move the store's memory.
    // The end is read once, and the nested batch has cut its own part off again before the call
    // returns.
    for (size_t i = start, end = store.size(); i < end; ++i) call(*store[i]);
  }

  template <class Call>
  void Backwards(Call call) const {
    for (size_t i = store.size(); i > start; --i) call(*store[i - 1]);
  }

  void CallHook(void (Component::*hook)()) const {
    Forwards([hook](Component& component) {
      // Checked just before each call, so a component that an earlier hook of the same batch has
      // ended is passed over.
      if (component.IsCreated() && !component.IsEnding()) Guarded([&] { (component.*hook)(); });
    });
  }

 private:
  static inline std::vector<Component*> store;
  // Where this batch begins in the store. With 3 components in an outer batch, one opened by a
  // hook starts at 3, may grow the store to 5, and cuts it back to 3. This holds only while
  // batches end in the reverse order of their making, as locals do.
  const size_t start = store.size();
};

SceneObject* FindActive(SceneObject& object, std::string_view name, std::string_view below) {
  // Nothing below an inactive object is active either, so the whole branch is skipped.
  if (!object.IsActiveInHierarchy()) return nullptr;
  // A matching name does not settle the search: when the rest of the path is missing or switched
  // off, it goes on below. For "a/b" with two objects a, of which only the second has a b, that b
  // is found.
  if (object.name == name) {
    const Transform* found = object.GetTransform().Find(below);
    if (found && found->Owner().IsActiveInHierarchy()) return &found->Owner();
  }
  for (const Transform* child : object.GetTransform().Children()) {
    if (SceneObject* found = FindActive(child->Owner(), name, below)) return found;
  }
  return nullptr;
}

void CheckCanBeAdded(const Type& type) {
  // `Attach` calls `makeDefault` without a check of its own, so a type that lacks it has to be
  // refused here.
  if (!type.IsA(TypeOf<Component>()) || !type.makeDefault)
    throw Error("{} is not a component to add", type.name);
}

Object& Destroyable(Object& object) {
  if (!object.CanEndAlone()) throw Error("{} cannot be destroyed by itself", object.GetType().WithArticle());
  return object;
}

std::vector<Component*> ComponentsBelow(SceneObject& object, const Type& type, bool includeInactive) {
  // The wanted type is known only at run time, so this collects every component and then drops
  // those that do not match.
  std::vector<Component*> found = object.GetComponentsInChildren<Component>(includeInactive);
  std::erase_if(found, [&](const Component* component) { return !component->GetType().IsA(type); });
  return found;
}

}  // namespace

QUARN_DESCRIBE(SceneObject, Object) {
  type.Constructor(&SceneObject::New);
  type.Constructor([](const std::string& name, const Type& component) -> SceneObject& {
    // Checked before the object is made, so a wrong type leaves no stray object in the scene.
    CheckCanBeAdded(component);
    SceneObject& object = SceneObject::New(name);
    object.AddComponent(component);
    return object;
  });
  type.StaticMethod("Find", &SceneObject::Find);
  type.StaticMethod("Instantiate",
                    [](SceneObject& original, Transform* parent) { return &Instantiate(original, parent); });
  type.StaticMethod("Instantiate",
                    [](Component& original, Transform* parent) { return &Instantiate(original, parent); });
  type.StaticMethod("Destroy", [](Object& object) { Destroy(&Destroyable(object)); });
  type.StaticMethod("DestroyImmediate", [](Object& object) { DestroyImmediate(&Destroyable(object)); });

  type.Field("name", &SceneObject::name, Scripts);
  type.Property("activeSelf", &SceneObject::IsActiveSelf);
  type.Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy);
  type.Property("layer", &SceneObject::Layer, &SceneObject::SetLayer, Scripts);
  type.Property("transform", &SceneObject::GetTransform);
  type.Method("SetActive", &SceneObject::SetActive);
  type.Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes);
  type.Method("AddComponent", [](SceneObject& self, const Type& added) { return &self.AddComponent(added); });
  type.Method("GetComponent",
              [](SceneObject& self, const Type& wanted) { return self.GetComponent(wanted); });
  type.Method("GetComponentsInChildren",
              [](SceneObject& self, const Type& wanted, std::optional<bool> includeInactive) {
                return ComponentsBelow(self, wanted, includeInactive.value_or(false));
              });
}

SceneObject& SceneObject::New(std::string name) {
  SceneObject& object = NewDormant(std::move(name));
  object.Wake();
  return object;
}

SceneObject& SceneObject::NewDormant(std::string name) {
  SceneObject& object = Create<SceneObject>(std::move(name));
  // Attached directly, so no hook runs, and first, because `ReplaceTransform` relies on the
  // transform being at the front of `components`.
  object.transform = &static_cast<Transform&>(object.Attach(TypeOf<Transform>()));
  return object;
}

SceneObject* SceneObject::Find(std::string_view path) {
  const size_t separator = path.find('/');
  const std::string_view below = separator == std::string_view::npos ? "" : path.substr(separator + 1);
  for (SceneObject* root : roots) {
    if (SceneObject* found = FindActive(*root, path.substr(0, separator), below)) return found;
  }
  return nullptr;
}

const std::list<SceneObject*>& SceneObject::Roots() { return roots; }

uint64_t SceneObject::TreeVersion() { return treeVersion; }

void SceneObject::NoteTreeChange() { ++treeVersion; }

SceneObject* SceneObject::Parent() const {
  return transform->Parent() ? &transform->Parent()->Owner() : nullptr;
}

void SceneObject::SetActive(bool on) {
  if (std::exchange(activeSelf, on) != on) RefreshActivity();
}

void SceneObject::SetLayer(int newLayer) {
  if (newLayer < 0 || newLayer >= Layers::kCount) throw Error("there is no layer {}", newLayer);
  if (std::exchange(layer, newLayer) != newLayer) NoteTreeChange();
}

void SceneObject::SetLayerOfTree(int newLayer) {
  VisitTree(true, [newLayer](SceneObject& object) { object.SetLayer(newLayer); });
}

void SceneObject::Wake(Transform* parent) {
  if (!isDormant || Parent()) throw Error("\"{}\" is not the root of a dormant tree", name);
  // The whole tree is cleared first: `SetParent` refuses to join a dormant tree to a live one, and
  // `RefreshActivity` does nothing for a dormant object.
  VisitTree(true, [](SceneObject& object) { object.isDormant = false; });
  if (parent) {
    transform->SetParent(parent, false);
  } else {
    RefreshActivity();
  }
}

Component& SceneObject::AddComponent(const Type& type) {
  // Requirements come first, so they are in place when the new component's hooks run.
  AddRequirementsOf(type);
  return AddComponentAlone(type);
}

void SceneObject::AddRequirementsOf(const Type& type) {
  // Base types count too. Each missing requirement goes through `AddComponent` and so brings its
  // own, while a component of a derived type already meets the need.
  for (const Type* level = &type; level; level = level->base) {
    for (const Type* needed : level->required) {
      if (!GetComponent(*needed)) AddComponent(*needed);
    }
  }
}

Component& SceneObject::AddComponentAlone(const Type& type) {
  CheckCanBeAdded(type);
  if (IsEnding()) throw Error("\"{}\" is being destroyed", name);
  // An object has one transform, so a second is not added beside it: the present one is returned
  // if it is of the wanted type, and is replaced otherwise.
  if (type.IsA(TypeOf<Transform>()))
    return transform->GetType().IsA(type) ? *transform : ReplaceTransform(type);

  Component& component = Attach(type);
  component.CreateIfDue();
  component.Refresh();
  return component;
}

Component* SceneObject::GetComponent(const Type& type) const {
  const auto found = std::ranges::find_if(components, [&](Component* c) { return c->GetType().IsA(type); });
  return found == components.end() ? nullptr : *found;
}

// Only makes and links the component. Running its hooks is left to the caller.
Component& SceneObject::Attach(const Type& type) {
  auto& component = FromValue<Component>(type.makeDefault());
  component.owner = this;
  components.push_back(&component);
  return component;
}

Component& SceneObject::ReplaceTransform(const Type& type) {
  auto& fresh = static_cast<Transform&>(Attach(type));
  // Moves the new transform from the back to the front slot: [old, A, fresh] becomes [old, A],
  // then [fresh, A]. `TakePlaceOf` still reads the old one after `FinishEnding`.
  components.pop_back();
  components.front() = &fresh;
  Transform& old = *std::exchange(transform, &fresh);
  FinishEnding(old);
  fresh.TakePlaceOf(old);
  return fresh;
}

void SceneObject::Remove(Component& component) {
  std::erase(components, &component);
  NoteTreeChange();
}

void SceneObject::Dispose() {
  std::vector<SceneObject*> objects;
  const Batch batch;
  // The whole tree is marked as ending and inactive before any component is refreshed, so hooks
  // meet it in one state.
  VisitTree(true, [&](SceneObject& object) {
    objects.push_back(&object);
    Batch::Add(object);
    BeginEnding(object);
    object.activeInHierarchy = false;
  });
  batch.Forwards([](Component& component) { BeginEnding(component); });
  batch.Forwards([](Component& component) { component.Refresh(); });
  // Backwards, so that what was there first, and what the others may rely on, goes last.
  batch.Backwards([](Component& component) { component.CallOnDestroy(); });

  // Read before `Unlink`, which clears the link.
  SceneObject* parent = Parent();
  transform->Unlink();
  RefreshRootListing();
  batch.Forwards([](Component& component) { FinishEnding(component); });
  for (SceneObject* object : objects) FinishEnding(*object);
  NoteTreeChange();
  if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::RefreshActivity() {
  // This is what keeps hooks from running in templates and trees still being built.
  if (isDormant) return;
  NoteTreeChange();
  RefreshRootListing();
  const Batch batch;
  SpreadActivity(!Parent() || Parent()->activeInHierarchy);
  // The whole batch goes through creation before the first `Refresh`, so components that rely on
  // each other find one another created.
  batch.Forwards([](Component& component) { component.CreateIfDue(); });
  batch.Forwards([](Component& component) { component.Refresh(); });
}

void SceneObject::SpreadActivity(bool parentIsActive) {
  const bool isActive = parentIsActive && activeSelf && !IsEnding();
  // What lies below depends on this state, so an unchanged state ends the walk. A child switched
  // off by itself stays inactive when its parent is switched on, and its branch is left out of the
  // batch.
  if (std::exchange(activeInHierarchy, isActive) == isActive) return;
  Batch::Add(*this);
  for (const Transform* child : transform->Children()) child->Owner().SpreadActivity(isActive);
}

void SceneObject::RefreshRootListing() {
  const bool isRoot = !isDormant && !IsEnding() && !Parent();
  // `rootListing` is valid only while this flag is set, so the flag decides whether there is
  // anything to insert or erase.
  if (std::exchange(isListedAsRoot, isRoot) == isRoot) return;
  if (isRoot) {
    rootListing = roots.insert(roots.end(), this);
  } else {
    roots.erase(rootListing);
  }
}

void SceneObject::Notify(void (Component::*hook)()) {
  const Batch batch;
  Batch::Add(*this);
  batch.CallHook(hook);
}

void SceneObject::NotifyTree(void (Component::*hook)()) {
  const Batch batch;
  VisitTree(true, &Batch::Add);
  batch.CallHook(hook);
}

}  // namespace quarn
