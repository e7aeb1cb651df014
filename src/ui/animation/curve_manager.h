#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/animation_curve.h"
#include "engine/scene/component.h"

namespace quarn {

struct CurveItem {
  std::optional<std::string> name;
  AnimationCurve curve;
};

/// Publishes a scene's easing curves under names. The manager created last is the one consulted.
class CurveManager : public Component {
 public:
  /// Emptied once they are published. A missing or repeated name is an error that stops the publishing.
  std::vector<CurveItem> curves;

  /// The fallback, 3t^2 - 2t^3.
  static inline AnimationCurve simple{{{0, 0}, {1, 1}}};

  static CurveManager* Instance() { return instance; }

  /// The published curve itself, good until the end of the frame; `simple` for any miss.
  static AnimationCurve& GetCurveByName(std::optional<std::string_view> n);

 private:
  void OnCreate() override;

  static inline Ref<CurveManager> instance;
  std::map<std::string, AnimationCurve, std::less<>> map;
};

}  // namespace quarn
