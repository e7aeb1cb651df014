/*
 * Copies a tree of scene objects in two passes. The first builds dormant objects and components
 * and records which copy belongs to which original; the second copies authored fields and uses
 * that record to redirect references within the tree. The copy is woken only when both are done.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "engine/base/c_stack.h"
#include "engine/base/scoped.h"
#include "engine/reflect/convert.h"

namespace quarn {
namespace {

class TreeCopier {
 public:
  SceneObject& Copy(SceneObject& original, Transform* parent) {
    SceneObject& copy = SceneObject::NewDormant(original.name);
    bool isWhole = false;
    // If a step throws, the unfinished copy is destroyed. Its root is enough, because each child
    // is attached before it is filled.
    const ScopeExit dropPart([&] {
      if (!isWhole) DestroyImmediate(&copy);
    });

    // All objects come first, because a field may refer to any of them.
    CopyStructure(original, copy);
    for (const auto& [from, to] : components)
      CopyFields(from->GetType(), ToValue(from).Instance(), ToValue(to).Instance());
    copy.Wake(parent);
    isWhole = true;
    return copy;
  }

  Object& CopyOf(const Object& original) const { return *copies.at(&original); }

 private:
  void CopyStructure(SceneObject& original, SceneObject& copy) {
    CheckStackRoom();
    copies[&original] = &copy;
    copy.SetActive(original.IsActiveSelf());
    copy.SetLayer(original.Layer());
    for (Component* component : original.Components()) {
      Component& counterpart = copy.AddComponentAlone(component->GetType());
      copies[component] = &counterpart;
      components.emplace_back(component, &counterpart);
    }
    for (const Transform* child : original.GetTransform().Children()) {
      SceneObject& childCopy = SceneObject::NewDormant(child->Name());
      childCopy.GetTransform().SetParent(&copy.GetTransform(), false);
      CopyStructure(child->Owner(), childCopy);
    }
  }

  // Authored fields alone are carried over, so the others keep what the new component was created
  // with.
  void CopyFields(const Type& type, void* from, void* to) const {
    for (const Member& field : type.Members()) {
      if (!field.IsAuthoredField()) continue;
      const Value value = Remapped(field.get(from));
      field.set(to, &value);
    }
  }

  Value Remapped(const Value& value) const {
    switch (value.GetKind()) {
      case Value::Kind::Object: {
        // A reference to a copied child becomes one to its copy; one that leads out of the tree,
        // or to nothing, is kept.
        const auto copy = copies.find(Resolve(value.AsObjectId()));
        return copy == copies.end() ? value : ToValue(copy->second);
      }
      case Value::Kind::List: {
        Value::List items = value.AsList();
        for (Value& item : items) item = Remapped(item);
        return items;
      }
      case Value::Kind::Map: {
        Value::Map members = value.AsMap();
        for (auto& [name, member] : members) member = Remapped(member);
        return members;
      }
      case Value::Kind::Record:
      case Value::Kind::Shared: {
        // Starts from the type's default, so fields that are not authored are reset. A shared
        // instance is not shared with the copy, and two fields that hold the same one get one
        // each.
        Value copy = value.GetType()->makeDefault();
        CopyFields(*value.GetType(), value.Instance(), copy.Instance());
        return copy;
      }
      default:
        return value;
    }
  }

  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::pair<Component*, Component*>> components;
};

}  // namespace

SceneObject& Instantiate(SceneObject& original, Transform* parent) {
  return TreeCopier().Copy(original, parent);
}

Component& Instantiate(Component& original, Transform* parent) {
  TreeCopier copier;
  copier.Copy(original.Owner(), parent);
  return static_cast<Component&>(copier.CopyOf(original));
}

}  // namespace quarn
