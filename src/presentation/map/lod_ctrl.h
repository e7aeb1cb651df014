#pragma once

#include "engine/reflect/event.h"
#include "src/ui/core/refer_game_objects.h"

namespace quarn {

enum class LODLevel { Low, Medium, High };

/// At which global levels something is shown, compared with its `showLevel`.
enum class LODCtrlType { Only, GreaterEqualThan, LessEqualThan };

/// Shows or hides something by the global level of detail, when switched on and after every change of level,
/// from its creation on. It only ever shows again what it hid itself.
template <class Base>
class LODRule : public Base {
 public:
  LODCtrlType type = LODCtrlType::GreaterEqualThan;
  LODLevel showLevel = LODLevel::High;
  bool markAutoHide = false;  ///< This component has hidden its target.

  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override { ApplyRule(); }

  virtual void SetShow(bool show) = 0;

 private:
  bool IsShownAt(LODLevel level) const;
  void ApplyRule();

  ListenerId listening = 0;
};

/// Switches its whole object, and keeps the global level.
class LODCtrl : public LODRule<Component> {
 public:
  static inline LODLevel level = LODLevel::Low;
  static inline Event<> LevelChangedEvent;

  /// Also sets the detail that shaders may spend: 200, 300 or 400.
  static void SetLODLevel(LODLevel newLevel);

  void SetShow(bool show) override;
};

/// Switches the components that it refers to.
class LODCtrlMono : public LODRule<ReferGameObjects> {
 public:
  /// A reference to anything but a component is an error.
  void SetShow(bool show) override;
};

extern template class LODRule<Component>;
extern template class LODRule<ReferGameObjects>;

}  // namespace quarn
