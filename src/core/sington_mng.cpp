#include "src/core/sington_mng.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(SingtonMng, Component) { type.Internal(); }

void SingtonMng::Destroy() { quarn::Destroy(&GetMono<SingtonMng>().Owner()); }

void SingtonMng::SingtonInit() { Owner().KeepAcrossScenes(); }

void SingtonMng::OnDestroy() { map.clear(); }

Component& SingtonMng::GetMono(const Type& type) {
  if (Component* known = Find(type)) return *known;

  Transform* root = &type == &TypeOf<SingtonMng>() ? nullptr : &GetMono<SingtonMng>().GetTransform();
  if (root && root->IsEnding())
    throw Error("{} cannot start while the singletons are being destroyed", type.name);
  SceneObject& object = SceneObject::New(type.name);
  object.GetTransform().SetParent(root, false);
  Component& component = object.AddComponent(type);
  Register(type, component);
  dynamic_cast<ISington&>(component).SingtonInit();
  return component;
}

Component* SingtonMng::Find(const Type& type) {
  const auto entry = map.find(&type);
  return entry == map.end() ? nullptr : entry->second.Get();
}

void SingtonMng::Register(const Type& type, Component& component) {
  if (Find(type)) throw Error("{} is already registered", type.name);
  map[&type] = &component;
}

}  // namespace quarn
