/*
 * Makes a hidden copy of a referenced effect under this object, shows it after a delay and
 * destroys it when the component is disabled. `MakeCopy` is the single place where the copy is
 * made, reached either from the `Show` routine or earlier through `Instance`. `OnDisable` clears
 * what belongs to the copy, so the next enabling starts afresh, while the wish set by
 * `SetChildrenActive` is kept. A second small component turns its object at random.
 */
#include "src/presentation/effects/effect_reference.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/scene/random.h"

namespace quarn {
namespace {

// Seconds. A shorter delay, zero included, waits for the end of the frame instead.
constexpr float kShortestDelay = 0.001f;
constexpr std::string_view kDestroyedError = "EffectReference is null，该对象已经被释放";

}  // namespace

QUARN_DESCRIBE(EffectReference, Component) {
  type.Field("refer", &EffectReference::refer, Authored | Scripts);
  type.Field("_instance", &EffectReference::copy, Authored | Scripts);
  type.Field("createEvent", &EffectReference::createEvent, ScriptsWrite);
  type.Field("delay", &EffectReference::delay, Authored | Scripts);
  type.Field("isForceLayer", &EffectReference::isForceLayer, Authored | Scripts);
  type.Field("layerName", &EffectReference::layerName, Authored | Scripts);
  type.Property("instance", &EffectReference::Instance);
  type.Property("childrenAnimator", &EffectReference::ChildrenAnimator);
  type.Property("childrenAnimation", &EffectReference::ChildrenAnimation);
  type.Method("SetChildrenActive", &EffectReference::SetChildrenActive);
  type.Operator("(destroyed)", [] { return kDestroyedError; });
}

QUARN_DESCRIBE(EffectRandomRotation, Component) {
  type.Field("min", &EffectRandomRotation::min, Authored);
  type.Field("max", &EffectRandomRotation::max, Authored);
}

// A missing `refer` is logged but does not end the call: a copy made earlier is still returned.
// Once the object is ending it throws, rather than making a copy that would be left behind.
SceneObject* EffectReference::Instance() {
  if (!refer) LogError("EffectReference.refer({})  is null", Name());
  if (IsEnding()) throw Error("{}", kDestroyedError);
  MakeCopy();
  return copy;
}

void EffectReference::SetChildrenActive(bool on) {
  // Stored first because a `Show` still waiting out its delay applies it at the end. The copy
  // itself is switched at once, ahead of that delay.
  childrenActive = on;
  if (SceneObject* shown = Instance()) shown->SetActive(on);
}

void EffectReference::OnDisable() {
  // Stopped before the copy goes, so that a waiting `Show` does not carry on after the switch-off.
  StopAllRoutines();
  Destroy(std::exchange(copy, nullptr));
  animator = nullptr;
  animation = nullptr;
}

void EffectReference::MakeCopy() {
  if (!refer || copy) return;
  // A copy of an ancestor would contain this reference again, which would copy it in turn without
  // end.
  if (GetTransform().IsChildOf(refer->GetTransform())) throw Error("\"{}\" refers to what holds it", Name());
  SceneObject& made = Instantiate(*refer, &GetTransform());
  // Set before `createEvent`, so that a listener that calls `Instance` gets this copy and does not
  // make a second.
  copy = &made;
  made.VisitTree(false, [layer = Owner().Layer()](SceneObject& object) { object.SetLayer(layer); });
  made.SetActive(false);
  // Comes after the owner's layer was given to the tree, and so overrides it. The guard keeps an
  // error over the layer's name from holding back `createEvent`.
  if (isForceLayer) Guarded([&] { made.SetLayerOfTree(Layers::Named(layerName)); });
  createEvent();
}

Routine EffectReference::Show() {
  MakeCopy();
  if (delay >= kShortestDelay) {
    co_await Seconds(delay);
  } else {
    co_await EndOfFrame();
  }
  // A copy that is to stay hidden is still woken once, and waking may destroy it.
  if (copy) copy->SetActive(true);
  if (copy) copy->SetActive(childrenActive);
}

void EffectRandomRotation::OnFirstFrame() {
  GetTransform().SetLocalEulerAngles(
      {Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)});
}

}  // namespace quarn
