#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/value.h"
#include "engine/scene/component.h"

namespace quarn {

/// Names the objects and components inside a template that code and scripts need to reach. It owns none of
/// them.
class ReferGameObjects : public Component {
 public:
  std::vector<std::string> names;
  std::optional<std::vector<Ref<Object>>> monos{std::in_place};  ///< Parallel to `names`; none once dropped.
  bool isDestroyed = false;                                      ///< The references have been dropped.

  /// The object of the first entry of that name; null when there is none.
  Object* Get(std::string_view n) const;

  /// Null as well when the object is no `T`.
  template <class T>
  T* Get(std::string_view n) const {
    return dynamic_cast<T*>(Get(n));
  }

  bool HasKey(std::string_view key) const;
  int Length() const { return monos ? static_cast<int>(monos->size()) : 0; }

  /// Where scripts park values that belong to this one copy of the template.
  void SaveCache(const std::string& k, const Value& v);
  Value GetCache(const std::string& k) const;

  /// Drops the references and destroys nothing.
  void Destroy();

  void OnDestroy() override { Destroy(); }

 private:
  std::unordered_map<std::string, Value> cache;
};

/// The base of the widgets.
class QuarnComponent : public ReferGameObjects {};

/// The named references of an animation template.
class QuarnAnim : public ReferGameObjects {};

struct PelkUtils {
  /// Drops the references, once; the names and the cache stay.
  static void Destroy_ReferGameObject(ReferGameObjects& referObjs);

  /// Sees each reference as it is dropped. The objects belong to their tree, so it leaves them alone.
  static void Destroy_Object(const Value& /*obj*/) {}
};

}  // namespace quarn
