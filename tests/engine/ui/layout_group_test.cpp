/*
 * Places children in layout groups and compares their positions and sizes with values worked out
 * by hand. Positions are middles of boxes measured from the lower left of the screen. After a
 * change from script, `Frames` has to run before the new layout can be read.
 */
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

using LayoutGroups = TouchTest;

TEST_F(LayoutGroups, ARowFollowsItsSettingsAndItsChildren) {
  BuildScreen(Box("row", {0, 0, 400, 100},
                  R"({"type": "HorizontalLayoutGroup", "padding": [10, 30, 5, 15], "spacing": 20,
                      "childForceExpandWidth": false})",
                  Box("a", {0, 0, 100, 40}, "") + "," + Box("b", {0, 0, 60, 60}, "")));
  // The padding is left, right, top, bottom. From the left, `a` is centered at 10 + 50 = 60 and
  // `b` at 10 + 100 + 20 + 30 = 160. At the lower right, `b` ends at 400 - 30 = 370, so its middle
  // is 340.
  Lua(R"(near(a.transform.position, Vector3(60, 75, 0)); near(b.transform.position, Vector3(160, 65, 0))
         group = row:GetComponent(HorizontalLayoutGroup)
         group.childAlignment = TextAnchor.LowerRight)");
  Frames();
  Lua(R"(near(a.transform.position, Vector3(240, 35, 0)); near(b.transform.position, Vector3(340, 45, 0))
         b:SetActive(false))");
  Frames();
  // With `b` inactive, neither its width nor the spacing counts: 370 - 50 = 320. Moving a child by
  // hand does not start a new layout, so (7, 7) stays until a setting changes.
  Lua("near(a.transform.position.x, 320); a.transform.anchoredPosition = Vector2(7, 7)");
  Frames();
  Lua(R"(near(a.transform.anchoredPosition, Vector2(7, 7))
         b:SetActive(true)
         group.childForceExpandWidth = true
         group.childControlWidth = true)");
  Frames();
  // Of the 400, padding takes 40 and spacing 20, which leaves 170 for each child.
  Lua("near(a.transform.rect.width, 170); near(b.transform.position.x, 285)");
}

TEST_F(LayoutGroups, NestedGroupsSettleInOneFrame) {
  BuildScreen(Box("column", {0, 0, 300, 500},
                  R"({"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true,
                      "childControlHeight": true, "childForceExpandHeight": false})",
                  Box("top", {}, R"({"type": "HorizontalLayoutGroup"})", Box("a", {0, 0, 50, 80}, "")) + "," +
                      Box("below", {}, R"({"type": "HorizontalLayoutGroup", "childAlignment": "UpperRight"})",
                          Box("b", {0, 0, 50, 20}, ""))));
  // The height of `a` passes up through `top` to the column, which then moves `below`: 500 - 80 -
  // 10 - 10 = 400. With 100 more in `a`, `b` must be 100 lower after one call of `Frames`, not one
  // level of groups per frame.
  Lua("near(b.transform.position, Vector3(275, 400, 0)); a.transform.sizeDelta = Vector2(50, 180)");
  Frames();
  Lua("near(b.transform.position.y, 300)");
}

}  // namespace
}  // namespace quarn
