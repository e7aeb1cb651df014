#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

namespace quarn {

/// An item that says for itself whether it counts as equal to another.
template <class T>
concept ICouldEqual = requires(const T& item) {
  { item.MEqual(item) } -> std::convertible_to<bool>;
};

/// Small operations on folders, lists and components. Those on folders log a failure and give false.
struct QuickAcessUtils {
  /// Creates a missing folder. With `deleteFiles`, empties it of files at every level; the folders stay, and
  /// a symbolic link is removed, never followed. Any thread may call this.
  static bool CheckDirectory(const std::string& url, bool deleteFiles);

  /// Copies a tree over another, replacing each file in one step. False at once when the source is missing.
  static bool CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                            bool isIgnoreMeta);

  /// Calls `action(index, item)` in order, until it returns true.
  template <class T>
  static void ForEachAction(const std::vector<T>& items,
                            std::type_identity_t<Callback<bool(int, const T&)>> action) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (action(static_cast<int>(i), items[i])) return;
    }
  }

  /// -1 when no item counts as equal.
  template <ICouldEqual T>
  static int IndexOf(const std::vector<T>& list, const T& wanted) {
    const auto found = std::ranges::find_if(list, [&](const T& item) { return item.MEqual(wanted); });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }

  template <class T>
  static void UnRepeatListAdd(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }

  /// Appends to `srcList` what it lacks of `targetList`.
  template <class T>
  static void CombineList(std::vector<T>& srcList, const std::vector<T>& targetList) {
    for (const T& item : targetList) UnRepeatListAdd(srcList, item);
  }

  /// Clones the component's object; under `parent`, the clone keeps its local values.
  template <class T>
  static T& InstantiateMono(T& component, Transform* parent = nullptr) {
    T& clone = Instantiate(component);
    clone.GetTransform().SetParent(parent, false);
    return clone;
  }

  /// The object's `T`, added first if it has none.
  template <class T>
  static T& CheckComponent(SceneObject& object) {
    T* present = object.GetComponent<T>();
    return present ? *present : object.AddComponent<T>();
  }
};

}  // namespace quarn
