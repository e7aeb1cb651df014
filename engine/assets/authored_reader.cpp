/*
 * Turns authored JSON into assets, templates and scenes. ReadObject first builds the tree of
 * objects and queues each component's JSON in `pending`; ReadPendingComponents sets the fields
 * afterwards, so a reference may name an object written later in the file. SetFields and ReadValue
 * convert the JSON recursively by the declared shape of each field. ReadWholeFile surrounds each
 * complete read: it destroys what `made` lists when something throws, and adds the file name and
 * `place` to the message.
 */
#include "engine/assets/authored_reader.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/error.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/json.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

const Type& ClassNamed(const Value& name, const Type& base) {
  if (name.IsNone()) throw Error("\"type\" is missing");
  const Type* type = Type::Find(name.AsString());
  if (!type) throw Error("unknown class \"{}\"", name.AsString());
  if (!type->IsA(base) || !type->makeDefault)
    throw Error("{} is not {} to author", type->name, base.WithArticle());
  return *type;
}

// A misspelt key is an error here, where it would otherwise be ignored without a word.
void CheckKeys(const Value& json, std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : json.AsMap()) {
    if (std::ranges::count(known, key) == 0) throw Error("unknown field \"{}\"", key);
  }
}

/// A record may be written as the list of its fields' values; this names them.
Value NameFields(const Value::List& values, const Type& type) {
  Value::Map named;
  for (const Member& field : type.Members()) {
    // Pairs values with authored fields in member order: [1, 2] for fields x, y and z names x and
    // y, and z keeps its default.
    if (field.IsAuthoredField() && named.size() < values.size())
      named.emplace_back(field.name, values[named.size()]);
  }
  if (named.size() < values.size()) throw Error("{} has only {} fields", type.WithArticle(), named.size());
  return named;
}

Value ReadEnumerator(const Value& json, const Type& type) {
  // Anything but a string passes through, so an enumerator may also be written as its number.
  if (!json.Is(Value::Kind::String)) return json;
  const Type::Enumerator* enumerator = type.FindEnumerator(json.AsString());
  if (!enumerator) throw Error("\"{}\" is not {}", json.AsString(), type.WithArticle());
  return static_cast<double>(enumerator->value);
}

AssetMaker DecodeJson(const AssetFile& file) {
  // Parsing happens during decoding, which may be on any thread; the returned maker does only the
  // part that creates objects.
  return [json = ParseJson(*file.bytes, file.fileName), fileName = file.fileName](
             const AssetResolver& resolve) { return &AuthoredReader(fileName, resolve).ReadAsset(json); };
}

const AssetImporter kJsonImporter({".json"}, &DecodeJson);

}  // namespace

template <class Read>
auto AuthoredReader::ReadWholeFile(Read read) {
  try {
    return read();
  } catch (const std::exception& error) {
    // A failed read leaves no half-built objects behind. Each one is listed in `made` before its
    // contents are read, so that it is covered too.
    for (const Ref<Object> object : made) DestroyImmediate(object);
    throw Error("{}: {}{}{}", fileName, place, place.empty() ? "" : ": ", error.what());
  }
}

/// An error leaves `place` at the spot where it happened.
template <class Read>
auto AuthoredReader::Within(const std::string& step, Read read) {
  const size_t length = place.size();
  // Names are joined with dots and indices are not: "[0]", "components", "[1]" and "speed" give
  // "[0].components[1].speed".
  place += (place.empty() || step.starts_with('[') ? "" : ".") + step;
  read();
  place.resize(length);
}

Object& AuthoredReader::ReadAsset(const Value& json) {
  // Without a "type" the JSON is a template. ReadTemplate has its own ReadWholeFile, so it is
  // called outside the one below, and an error gets the file name once.
  if (!json.Is(Value::Kind::Map) || json["type"].IsNone()) return ReadTemplate(json);
  return *ReadWholeFile([&] {
    const Value instance = ClassNamed(json["type"], TypeOf<Asset>()).makeDefault();
    Asset& asset = FromValue<Asset>(instance);
    made.emplace_back(&asset);
    SetFields(json, instance);
    asset.OnLoaded();
    return &asset;
  });
}

SceneObject& AuthoredReader::ReadTemplate(const Value& json) {
  return *ReadWholeFile([&] {
    SceneObject& root = ReadObject(json, nullptr);
    ReadPendingComponents();
    return &root;
  });
}

std::vector<SceneObject*> AuthoredReader::ReadScene(const Value& json) {
  return ReadWholeFile([&] {
    const Value::List& list = json.AsList();
    for (size_t i = 0; i < list.size(); ++i)
      Within(fmt::format("[{}]", i), [&] { ReadObject(list[i], nullptr); });
    // Waits until every root exists, so that components can refer to objects under any of them.
    ReadPendingComponents();
    return roots;
  });
}

// The instance is not put in `made`, so after an error it still exists, with the fields before the
// bad one already set.
void AuthoredReader::ReadFields(const Value& json, const Value& instance) {
  ReadWholeFile([&] { SetFields(json, instance); });
}

SceneObject& AuthoredReader::ReadObject(const Value& json, SceneObject* parent) {
  CheckKeys(json, {"name", "active", "layer", "components", "children"});
  // The object stays dormant while it is read; BuildFirstScene, for one, wakes its roots only when
  // the whole scene is done.
  SceneObject& object = SceneObject::NewDormant("");
  made.emplace_back(&object);
  if (parent) {
    object.GetTransform().SetParent(&parent->GetTransform(), false);
    // The child takes the parent's layer as it is now, which is why "layer" is read before
    // "children" below. Its own "layer" may then replace it.
    object.SetLayer(parent->Layer());
  } else {
    roots.push_back(currentRoot = &object);
  }

  const auto ifGiven = [&](const char* key, auto read) {
    if (!json[key].IsNone()) Within(key, [&] { read(json[key]); });
  };
  ifGiven("name", [&](const Value& name) { object.name = name.AsString(); });
  ifGiven("active", [&](const Value& active) { object.SetActive(active.AsBool()); });
  ifGiven("layer", [&](const Value& layer) {
    object.SetLayer(layer.Is(Value::Kind::String) ? Layers::Named(layer.AsString()) : FromValue<int>(layer));
  });
  ifGiven("components", [&](const Value& list) { ReadComponents(list.AsList(), object); });
  ifGiven("children", [&](const Value& children) {
    const Value::List& list = children.AsList();
    for (size_t i = 0; i < list.size(); ++i)
      Within(fmt::format("[{}]", i), [&] { ReadObject(list[i], &object); });
  });
  return object;
}

void AuthoredReader::ReadComponents(const Value::List& list, SceneObject& object) {
  // Earlier objects have entries in `pending` too; those from `first` on are this object's, as its
  // children are read later.
  const size_t first = pending.size();
  for (size_t i = 0; i < list.size(); ++i) {
    Within(fmt::format("[{}]", i), [&] {
      Component& component = object.AddComponentAlone(ClassNamed(list[i]["type"], TypeOf<Component>()));
      // The root and place are stored with the JSON, because both will have moved on by the time
      // the fields are set.
      pending.push_back({&component, list[i], currentRoot, place});
    });
  }
  // Only now, because a component may be listed before one that it requires.
  const std::vector<Component*> listed(object.Components().begin(), object.Components().end());
  // Walks the copy, since adding requirements can change the object's own list of components.
  for (const Component* component : listed) object.AddRequirementsOf(component->GetType());

  // A plain transform has been replaced if something required a rect transform.
  for (size_t i = first; i < pending.size(); ++i) {
    if (!pending[i].component) pending[i].component = &object.GetTransform();
  }
}

void AuthoredReader::ReadPendingComponents() {
  for (const PendingComponent& next : pending) {
    place = next.place;
    // Relative references are looked up from the root of the tree that the component belongs to.
    currentRoot = next.root;
    SetFields(next.json, ToValue(next.component));
  }
}

void AuthoredReader::SetFields(const Value& json, const Value& instance) {
  const Type& type = *instance.GetType();
  const Value::Map& given = json.AsMap();
  // All keys are checked before any field is set, so an unknown one leaves the instance untouched
  // at this level.
  for (const auto& [key, value] : given) {
    const Member* field = type.FindMember(key);
    // For an object, "type" has already chosen the class, so it need not be a field. In a plain
    // record it gets no such exception.
    const bool namesClass = key == "type" && instance.Is(Value::Kind::Object);
    if (!namesClass && !(field && field->IsAuthoredField()))
      throw Error("{} has no field \"{}\"", type.name, key);
  }
  // Fields are set in the order of the type's members, whatever their order in the file.
  for (const Member& field : type.Members()) {
    const auto entry = std::ranges::find(given, field.name, &Value::Map::value_type::first);
    if (entry == given.end() || !field.IsAuthoredField()) continue;
    Within(field.name, [&] {
      // The setter's first parameter tells which shape the JSON has to be converted to.
      const Value value = ReadValue(entry->second, *field.set.parameters[0]);
      field.set(instance.Instance(), &value);
    });
  }
}

Value AuthoredReader::ReadValue(const Value& json, const Shape& shape) {
  // A null goes to the setter as it is, whatever the shape.
  if (json.IsNone()) return json;
  switch (shape.kind) {
    case Shape::Kind::Enum:
      return ReadEnumerator(json, shape.type());
    case Shape::Kind::Instance:
      // Objects are referred to by name, while other classes are written out in place.
      return shape.type().IsA(TypeOf<Object>()) ? ReadReference(json, shape.type())
                                                : ReadInstance(json, shape.type());
    case Shape::Kind::List: {
      Value::List items = json.AsList();
      for (size_t i = 0; i < items.size(); ++i) {
        Within(fmt::format("[{}]", i), [&] { items[i] = ReadValue(items[i], *shape.element); });
      }
      return items;
    }
    case Shape::Kind::Map: {
      Value::Map members = json.AsMap();
      for (auto& member : members) {
        Within(member.first, [&] { member.second = ReadValue(member.second, *shape.element); });
      }
      return members;
    }
    default:
      return json;
  }
}

Value AuthoredReader::ReadInstance(const Value& json, const Type& type) {
  if (!type.makeDefault) throw Error("{} cannot be authored", type.WithArticle());
  Value instance = type.makeDefault();
  // Starts from a default instance, so fields that are left out keep their defaults.
  SetFields(json.Is(Value::Kind::List) ? NameFields(json.AsList(), type) : json, instance);
  return instance;
}

Value AuthoredReader::ReadReference(const Value& json, const Type& type) {
  CheckKeys(json, {"ref", "asset", "type"});
  const bool isAsset = !json["asset"].IsNone();
  // Lets through exactly one of the two: with both, true differs from false, and with neither,
  // false differs from true, so each case throws.
  if (isAsset != json["ref"].IsNone()) throw Error("a reference needs either \"ref\" or \"asset\"");
  const std::string& name = json[isAsset ? "asset" : "ref"].AsString();
  Object* target = isAsset ? resolveAsset(name) : FindObject(name);
  if (!target) throw Error("unknown {} \"{}\"", isAsset ? "asset" : "reference", name);

  // "type" asks for a class other than the field's own, which AssetAs then looks for on the
  // target.
  const Type* wanted = json["type"].IsNone() ? &type : Type::Find(json["type"].AsString());
  if (!wanted) throw Error("unknown class \"{}\"", json["type"].AsString());
  target = AssetAs(target, *wanted);
  if (!target) throw Error("\"{}\" neither is nor has {}", name, wanted->WithArticle());
  return ToValue(target);
}

// A path with a leading slash starts from a root of this file, any other from the current root.
// "/Menu/Title" has `end` 5, so the root is "Menu" and the rest "Title". For "/Menu" `end` is the
// size, 5, and clamping keeps substr within the string, with an empty rest.
Object* AuthoredReader::FindObject(std::string_view path) const {
  Transform* found = nullptr;
  if (path.starts_with('/')) {
    const size_t end = std::min(path.find('/', 1), path.size());
    const auto root = std::ranges::find(roots, path.substr(1, end - 1), &SceneObject::name);
    if (root != roots.end())
      found = (*root)->GetTransform().Find(path.substr(std::min(end + 1, path.size())));
  } else if (currentRoot) {
    found = currentRoot->GetTransform().Find(path);
  }
  return found ? &found->Owner() : nullptr;
}

void BuildFirstScene() {
  AssetBundle& resources = AssetBundle::Resources();
  const AssetFile* file = resources.FindFile(kFirstSceneFile.substr(0, kFirstSceneFile.rfind('.')));
  // Having no first scene is no error; nothing is built.
  if (!file) return;
  const Value json = ParseJson(*file->bytes, file->fileName);
  for (SceneObject* root : AuthoredReader(file->fileName, resources.Resolver()).ReadScene(json)) {
    // Waking starts only when the whole scene has been read. Waking one root may end a later one,
    // so each is checked just before its turn.
    if (!root->IsEnding()) root->Wake();
  }
}

}  // namespace quarn
