/*
 * Checks helpers that pass one object's size, position, scale or active state on to another, and a
 * layout group that moves its children smoothly. Scenes come from JSON or Lua; a frame is run
 * where a helper needs one to catch up.
 */
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using FollowersTest = EngineTest;

TEST_F(FollowersTest, ARectangleFollowsASizeWithPadding) {
  Build(R"({"name": "label", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
            {"type": "UIChildSizeMgr", "follows": [{"follower": {"ref": "back"}, "padding": [10, 10, 5, 5]}]}],
            "children": [{"name": "back", "components": [{"type": "RectTransform"}]}]})");
  // The padding adds 10 + 10 to the width and 5 + 5 to the height. The follower must be right at
  // once, with no frame in between.
  Lua(R"(local back = label.transform:GetChild(0)
         equal(back.sizeDelta, Vector2(220, 50))
         label.transform.sizeDelta = Vector2(300, 40)
         equal(back.sizeDelta, Vector2(320, 50)))");
}

TEST_F(FollowersTest, AnObjectKeepsItsOffsetsUnderAScaledParent) {
  Lua(R"(lead, b = SceneObject("lead"), SceneObject("b")
         local parent = SceneObject("parent").transform
         parent.localScale = Vector3(2, 2, 2)
         b.transform:SetParent(parent, false)
         b.transform.localPosition, b.transform.localScale = Vector3(1, 2, 3), Vector3(2, 2, 2)
         lead.transform.position = Vector3(4, 0, 0)
         mgr = lead:AddComponent(UIChildTransformMgr)
         mgr:KeepPosFollow(b) mgr:KeepScaleFollow(b) equal(#mgr.follows, 1)
         lead.transform.position, lead.transform.localScale = Vector3(14, 0, 0), Vector3(1.5, 1.5, 1.5))");
  Frames();
  // The lead moved by 10, which is 5 inside a parent scaled by 2, so x is 1 + 5 = 6. Scale keeps
  // its difference and not its ratio: 2 + 0.5 = 2.5.
  Lua(R"(near(b.transform.localPosition, Vector3(6, 2, 3)) near(b.transform.localScale.x, 2.5)
         b.transform.localPosition = Vector3(0, 0, 0))");
  Frames();
  // The lead has not moved since, so the follower keeps the place it was given by hand. Once
  // removed, it no longer wakes with the lead.
  Lua(R"(equal(b.transform.localPosition, Vector3(0, 0, 0))
         lead:SetActive(false) assert(not b.activeSelf)
         mgr:RemoveItem(b) lead:SetActive(true) assert(not b.activeSelf))");
}

TEST_F(FollowersTest, AGroupAnimatesEveryLayoutButItsFirst) {
  Build(R"({"name": "row", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
            {"type": "AnimHorizontalLayoutGroup"}]})");
  Lua(R"(function join()
           local child = SceneObject("child", RectTransform).transform
           child:SetParent(row.transform, false)
           return child
         end
         join() second = join())");
  Frames();
  Lua("equal({second.anchoredPosition.x, second.localScale.x}, {250, 1}) join() fourth = join()");
  Frames();
  // Two children of 100 stand centred in 400 at 150 and 250, and four stand at 50, 150, 250 and
  // 350, so the second child goes from 250 to 150. After 0.1 of the 0.2 seconds three quarters are
  // done: 250 - 75 = 175.
  Lua("equal({second.anchoredPosition.x, fourth.localScale.x}, {250, 0})");
  RunFor(0.1f);
  Lua("near(second.anchoredPosition.x, 175, 0.01) near(fourth.localScale.x, 0.75)");
  RunFor(0.1f);
  Lua("equal({second.anchoredPosition.x, fourth.localScale.x}, {150, 1})");
}

}  // namespace
}  // namespace quarn
