#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/transform.h"

namespace quarn {

class GaussianBlur;
class UIAutoPath;

/// Where the windows of one layer go.
struct UIAdjust : Shared {
  Ref<Transform> path;    ///< The layer's object; none when the scene lacks it.
  Ref<Transform> adjust;  ///< The area inside it that leaves the notch free; none without a notch.
};

/// The object that all windows live under. It finds its nine layers, which the scene authors, when it is
/// created.
class UIAutoRoot : public Component {
 public:
  /// The layers' names and their paths below the root, from back to front.
  static const std::vector<std::string> UIR_DEFINE;
  static const std::vector<std::string> UIR_PATH_DEFINE;

  Ref<GaussianBlur> blurEffect;  ///< On the UI camera; the scripts switch it on behind popups.
  std::map<std::string, std::shared_ptr<UIAdjust>> childrenMap;

  /// The root in use: the newest, or null.
  static UIAutoRoot* Instance() { return instance; }

  /// Makes the root on that object the one in use, or none if it has none.
  static void GetInstance(const SceneObject& root);

  /// The parent for that window; null when it names no layer that the scene has.
  Transform* GetLayerById(const UIAutoPath& ui) const;

  void OnCreate() override;

 private:
  friend struct Description<UIAutoRoot>;

  static inline Ref<UIAutoRoot> instance;
};

}  // namespace quarn
