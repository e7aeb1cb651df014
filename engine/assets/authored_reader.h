#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_importer.h"
#include "engine/reflect/type.h"
#include "engine/reflect/value.h"

namespace quarn {

class SceneObject;

/// Turns the parsed JSON of one file into objects, by the class descriptions; docs/content.md gives the
/// format. A mistake is an error that names the file and the place, and leaves no object behind.
class AuthoredReader {
 public:
  explicit AuthoredReader(std::string fileName, AssetResolver resolveAsset = {})
      : fileName(std::move(fileName)), resolveAsset(std::move(resolveAsset)) {}

  /// A data asset when the JSON has a "type", else a template.
  Object& ReadAsset(const Value& json);

  /// The root of a dormant tree.
  SceneObject& ReadTemplate(const Value& json);

  /// The roots of dormant trees, which may refer to each other.
  std::vector<SceneObject*> ReadScene(const Value& json);

  /// Sets the fields that `json` names on an instance, and leaves the others.
  void ReadFields(const Value& json, const Value& instance);

 private:
  /// A component whose fields are read once all objects exist, since a field may refer to any of them.
  struct PendingComponent {
    Ref<Object> component;
    Value json;
    SceneObject* root;
    std::string place;
  };

  template <class Read>
  auto ReadWholeFile(Read read);

  template <class Read>
  auto Within(const std::string& step, Read read);

  SceneObject& ReadObject(const Value& json, SceneObject* parent);
  void ReadComponents(const Value::List& list, SceneObject& object);
  void ReadPendingComponents();
  void SetFields(const Value& json, const Value& instance);
  Value ReadValue(const Value& json, const Shape& shape);
  Value ReadInstance(const Value& json, const Type& type);
  Value ReadReference(const Value& json, const Type& type);
  Object* FindObject(std::string_view path) const;

  std::string fileName;
  AssetResolver resolveAsset;
  std::string place;  ///< As in "children[2].components[0].sprite".
  std::vector<Ref<Object>> made;
  std::vector<SceneObject*> roots;
  SceneObject* currentRoot = nullptr;
  std::vector<PendingComponent> pending;
};

/// Builds the first scene from the app folder's resources and wakes it. Without one, the scene stays empty.
void BuildFirstScene();

/// The file of the first scene inside the resources.
inline constexpr std::string_view kFirstSceneFile = "scenes/first.json";

}  // namespace quarn
