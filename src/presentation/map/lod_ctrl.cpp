/*
 * Hides and shows things by a global level of detail. `LODCtrl::SetLODLevel` stores the level and
 * raises an event; each `LODRule` listens to it from creation to destruction, compares the level
 * with its own and calls `SetShow`, which the two subclasses carry out differently. The mark
 * `markAutoHide` links a hiding to the showing that later undoes it.
 */
#include "src/presentation/map/lod_ctrl.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

constexpr int kLowestShaderLOD = 200;
constexpr int kShaderLODStep = 100;

// Shared by both components, so that their rules read alike in templates and scripts.
template <class T>
void DescribeRule(TypeBuilder<T>& type) {
  type.Field("type", &T::type, Scripts);
  // In a template, "type" names the component's class.
  type.Field("ctrlType", &T::type, Authored);
  type.Field("showLevel", &T::showLevel, Authored | Scripts);
  type.Field("markAutoHide", &T::markAutoHide, Authored);
}

}  // namespace

QUARN_DESCRIBE(LODLevel) {
  type.Enumerator("Low", LODLevel::Low);
  type.Enumerator("Medium", LODLevel::Medium);
  type.Enumerator("High", LODLevel::High);
}

QUARN_DESCRIBE(LODCtrlType) {
  type.Enumerator("Only", LODCtrlType::Only);
  type.Enumerator("GreaterEqualThan", LODCtrlType::GreaterEqualThan);
  type.Enumerator("LessEqualThan", LODCtrlType::LessEqualThan);
}

QUARN_DESCRIBE(LODCtrl, Component) {
  DescribeRule(type);
  type.StaticField("level", &LODCtrl::level, Scripts);
  type.StaticMethod("SetLODLevel", &LODCtrl::SetLODLevel);
}

QUARN_DESCRIBE(LODCtrlMono, ReferGameObjects) { DescribeRule(type); }

template <class Base>
void LODRule<Base>::OnCreate() {
  // Bound to creation and not to enabling: `LODCtrl` switches off its own object, and would
  // otherwise miss the change that should bring it back.
  listening = LODCtrl::LevelChangedEvent.AddListener([self = Ref(this)] {
    // An earlier listener may have destroyed this one, and a faulty one must not keep the news from the rest.
    if (self) Guarded([&] { self.Get()->ApplyRule(); });
  });
}

template <class Base>
void LODRule<Base>::OnDestroy() {
  LODCtrl::LevelChangedEvent.RemoveListener(listening);
}

template <class Base>
bool LODRule<Base>::IsShownAt(LODLevel level) const {
  // Relies on the order of `LODLevel`. With a `showLevel` of `Medium`, `Only` shows at `Medium`,
  // `GreaterEqualThan` at `Medium` and `High`, and `LessEqualThan` at `Low` and `Medium`.
  if (type == LODCtrlType::Only) return level == showLevel;
  return type == LODCtrlType::GreaterEqualThan ? level >= showLevel : level <= showLevel;
}

template <class Base>
void LODRule<Base>::ApplyRule() {
  if (!IsShownAt(LODCtrl::level)) {
    SetShow(false);
    // The mark is cleared before showing, because switching an object on runs `OnEnable` and with
    // it this method again; the inner call then finds nothing to do.
    markAutoHide = true;
  } else if (std::exchange(markAutoHide, false)) {
    SetShow(true);
  }
}

// The members are defined in this file, so the two bases in use are instantiated here to match the
// header's extern declarations.
template class LODRule<Component>;
template class LODRule<ReferGameObjects>;

void LODCtrl::SetLODLevel(LODLevel newLevel) {
  Shader::globalMaximumLOD = kLowestShaderLOD + static_cast<int>(newLevel) * kShaderLODStep;
  // Must precede the event, since the listeners read the level from here. Setting the same level
  // again still applies the rules anew.
  level = newLevel;
  LevelChangedEvent();
}

void LODCtrl::SetShow(bool show) { Owner().SetActive(show); }

void LODCtrlMono::SetShow(bool show) {
  // A copy, because switching a component may change the list.
  for (const Ref<Object> target : monos.value_or(std::vector<Ref<Object>>())) {
    // Empty entries are passed over. An entry of the wrong kind throws, and those before it have
    // been switched by then.
    if (!target) continue;
    const Ref<Component> component = target.As<Component>();
    if (!component)
      throw Error("the LODCtrlMono of \"{}\" refers to \"{}\", which is no component", Name(),
                  target->Name());
    component->SetEnabled(show);
  }
}

}  // namespace quarn
