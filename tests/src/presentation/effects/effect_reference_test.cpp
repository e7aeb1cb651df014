/*
 * Checks how an object that is switched on holds a copy of its effect template, shows it after a
 * delay and replaces it after being switched off. The tests register a template as an asset, build
 * the owner from JSON and inspect the copy from Lua. RunFor(0.12f) steps just past the delay of
 * 0.1 seconds, so what is read before it is the hidden state.
 */
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

TEST_F(EngineTest, AnEffectReferenceKeepsACopyWhileItIsOn) {
  AddAssets({{"glow.json", R"({"children": [{"name": "hidden", "active": false}]})"}});
  Build(R"({"name": "o", "active": false, "components": [
            {"type": "EffectReference", "refer": {"asset": "glow"}, "delay": 0.1, "isForceLayer": true, "layerName": "UI"}]})");
  // The owner is built inactive so that the handler is in place before the first copy is made,
  // which lets made count both copies.
  Lua(R"(
    effect, made = o:GetComponent(EffectReference), 0
    effect.createEvent = function() made = made + 1 end
    o:SetActive(true)
    first = effect.instance
    equal({first.activeSelf, first.transform:GetChild(0).object.layer}, {false, Layers.Find("UI")}))");
  RunFor(0.12f);
  // SetChildrenActive(false) falls inside the second delay and has to outlast it: the new copy is
  // still hidden after 0.12 seconds.
  Lua("assert(first.activeSelf) o:SetActive(false) effect.layerName = 'lost' o:SetActive(true) "
      "effect:SetChildrenActive(false)");
  RunFor(0.12f);
  Lua(R"(equal({IsAlive(first), made, effect.instance.activeSelf, effect.instance.layer}, {false, 2, false, 0})
         effect.refer, effect._instance = nil, nil
         equal(effect.instance, nil)
         SceneObject.DestroyImmediate(o)
         fails("EffectReference is null，该对象已经被释放", function() return effect.instance end))");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lost"), "EffectReference.refer(o)  is null"));
}

TEST_F(EngineTest, AnEffectReferenceFindsTheAnimationsOfItsCopyOnlyOnceItShows) {
  // The inactive child comes first, so a search that took it in would return the wrong Animation.
  AddAssets({{"spark.json", R"({"components": [{"type": "Animator"}], "children": [
    {"name": "off", "active": false, "components": [{"type": "Animation"}]},
    {"name": "on", "components": [{"type": "Animation"}]}]})"}});
  Build(
      R"({"name": "o", "components": [{"type": "EffectReference", "refer": {"asset": "spark"}, "delay": 0.1}]})");
  Lua(R"(
    effect = o:GetComponent(EffectReference)
    assert(effect.childrenAnimator == nil and effect.childrenAnimation == nil))");
  RunFor(0.12f);
  Lua(R"(
    local copy = effect.instance
    equal({effect.childrenAnimator, effect.childrenAnimation},
          {copy:GetComponent(Animator), copy.transform:GetChild(1).object:GetComponent(Animation)}))");
}

}  // namespace
}  // namespace quarn
