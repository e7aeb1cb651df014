/*
 * Drives the scrolling list with pointer events and frames from C++, while Lua fills it and
 * records its callbacks. MakeList builds the scene and defines the Lua globals that the later
 * snippets use, so it has to run before them. Rows of 100 with a gap of 15 put row i of a single
 * column at 7.5 + 115 i, so 20 rows make a content of 2300. The scroll position goes from 0 at the
 * start down to viewport minus content at the end. The last test checks the list against a plain
 * sorted vector.
 */
#include "src/ui/controls/t_list.h"

#include <map>
#include <random>

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

/// A viewport of 300 x 500 with rows of 100, and the callbacks written into the Lua table `calls`.
class TListTest : public EngineTest {
 protected:
  // `listClass` must name TList or a class derived from it, as the result comes from
  // GetComponent<TList>. `row` is spliced in as the members of the row's component, without
  // braces. Row and hint are built inactive.
  TList& MakeList(std::string_view listClass = "TList",
                  std::string_view row = R"("type": "TListItemSelectable")") {
    SceneObject& root = Build(fmt::format(R"({{"name": "root",
      "components": [{{"type": "RectTransform", "sizeDelta": [300, 500]}},
                     {{"type": "{}", "itemPrefab": {{"ref": "row"}}, "topLoading": {{"ref": "hint"}}}}],
      "children": [{{"name": "hint", "active": false}},
                   {{"name": "row", "active": false, "components": [{{{}}}]}}]}})",
                                          listClass, row));
    // The recorder looks up the global `calls` when a callback runs, so it keeps working after
    // taken() has replaced the table. onRenderFunc gets the view before the id and therefore needs
    // its own wrapper. fill uses the id as the score.
    Lua(R"(
      list, calls = root:GetComponent(TList), {}
      local function note(what) return function(id) calls[#calls + 1] = what .. id end end
      list.onRenderFunc = function(view, id) note("render")(id) end
      list.onSelectFunc, list.onDeSelectFunc = note("select"), note("deselect")
      function taken() local all = table.concat(calls, " ") calls = {} return all end
      function fill(count) list:Init() for id = 1, count do list:AddData(id, id) end list:InitDone() end)");
    return *root.GetComponent<TList>();
  }

  /// One drag step for each distance along `axis`, a frame apart. The list is at the screen's origin.
  void Drag(TList& list, std::initializer_list<float> distances, Vector2 axis = {0, 1}) {
    // The event object is reused, so a step moves by the difference from the last position: {-50,
    // -90} moves 50, then 40. Positive distances carry a vertical list toward its end. The frame
    // before OnDrag gives the step a duration and so a speed.
    PointerEventData pointer;
    list.OnBeginDrag(pointer);
    for (float distance : distances) {
      Frames();
      pointer.position = axis * distance;
      list.OnDrag(pointer);
    }
    list.OnEndDrag(pointer);
  }
};

TEST_F(TListTest, OrdersByScoreThenIdAndLaysOutColumns) {
  MakeList();
  Lua(R"(
    list.col = 2
    list:Init()
    for id, score in ipairs({5, 3, 5, 1}) do list:AddData(id, score) end
    list:InitDone()
    equal(taken(), "render4 render2 render1 render3 select4 render4")
    list:AddData(9, 5)
    list:AddData(0, 5)
    local ids = {}
    for index = -1, 6 do ids[#ids + 1] = list:GetIdx(index) end
    equal(ids, {-1, 4, 2, 0, 1, 3, 9, -1})
    equal(list:GetItemWithId(9).transform.anchoredPosition, Vector2(322.5, -237.5))
    list:Clear()
    fails("TList.GetPosWithIndex", function() list:GetPosWithIndex(0) end))");
}

// Two scores are the limits of a 32-bit int, whose difference would overflow. Ids 1 and 7 share
// -5: they take places 2 and 3 ascending but 5 and 6 descending, so there is one swap for either
// direction.
TEST_F(TListTest, SortsNegativeAndExtremeScoresEitherWay) {
  MakeList();
  Lua(R"(
    local scores = {-5, 3, -1, 0, -2147483648, 2147483647, -5}
    for _, case in ipairs({{true, {5, 1, 7, 3, 4, 2, 6}}, {false, {6, 2, 4, 3, 1, 7, 5}}}) do
      list.sortClock = case[1]
      list:Init()
      for id, score in ipairs(scores) do list:AddData(id, score) end
      list:InitDone()
      local ids = {}
      for index = 0, #scores - 1 do ids[#ids + 1] = list:GetIdx(index) end
      -- Equal scores may stand in either order.
      if ids[2] == 7 then ids[2], ids[3] = ids[3], ids[2] end
      if ids[5] == 7 then ids[5], ids[6] = ids[6], ids[5] end
      equal(ids, case[2])
    end)");
}

// Removing the selected row selects the one after it, or a remaining one if it was the last; an
// emptied list has -1. A preCheckSelectEvent that returns false leaves the selection alone, here
// at the row 1 that fill selected.
TEST_F(TListTest, SelectionFollowsClicksAndRemovals) {
  MakeList();
  Lua(R"(
    fill(3) taken()
    list:GetItemWithId(2):OnPointerClick(nil)
    equal(taken(), "deselect1 render1 select2 render2")
    for _, step in ipairs({{2, 3}, {3, 1}, {1, -1}}) do
      list:RemoveData(step[1])
      equal(list.selectId, step[2])
    end
    fill(3)
    list.preCheckSelectEvent = function(id) return id ~= 2 end
    list:ChildSelect(2)
    equal(list.selectId, 1))");
}

TEST_F(TListTest, ARowAddedAtTheEndIsScrolledToOnlyFromNearby) {
  MakeList();
  Lua("fill(20) list:AddData(21, 21)");
  RunFor(0.6f);
  Lua("equal(list.currentPos, 0) list:ScrollToBottom(false, 0) list:AddData(22, 22)");
  RunFor(0.6f);
  // Row 22 was added while the list stood at its end, so it is followed to the new end at -2030.
  Lua("equal(list.currentPos, 500 - 22 * 115)");
}

TEST_F(TListTest, DragsStretchSnapBackGlideAndPullToLoad) {
  TList& list = MakeList();
  Lua("fill(20)");
  // The band's full stretch is 100: at 50 only a quarter of a movement gets through.
  Drag(list, {-50, -90});
  // The first 50 passes whole, as the stretch is still 0; the next 40 passes as 40 x 0.25 = 10,
  // which makes 60.
  EXPECT_FLOAT_EQ(list.currentPos, 60);
  RunFor(0.44f);
  EXPECT_EQ(list.currentPos, 0);

  // The smoothed speed goes 750, 1125, 1387.5, then loses 80 in each of 17 frames: a glide of 226.95.
  Drag(list, {40});
  RunFor(1);
  EXPECT_NEAR(list.currentPos, -266.95f, 0.1f);

  // With a handler set, the release calls it once and the list is held at 60. A scroll request has
  // no effect until FinishDragTop ends the hold.
  Lua("list:ScrollToPos(0, 0) loads = 0 list.dealDragTopHandler = function() loads = loads + 1 end");
  Drag(list, {-50, -90});
  Lua("list:ScrollToPos(-100, 0)");
  RunFor(1);
  Lua("equal({loads, list.currentPos}, {1, 60}) list:FinishDragTop() list:ScrollToPos(-100, 0) "
      "equal(list.currentPos, -100)");
}

// The script passes no pointer event. Inside the range the list stays where it was dragged, at
// -300 - 40 = -340, and logs 0; past an end it returns to that end and logs it.
TEST_F(TListTest, AScriptEndingADragSnapsBackButNeverGlides) {
  TList& list = MakeList();
  Lua("fill(20) ends = 0 list.endDragHandler = function() ends = ends + 1 end");
  // The range is [-1800, 0]. Past an end the band lets a quarter through at a stretch of 50, as above.
  struct Case {
    float start;
    std::vector<float> distances;
    float rest;
    const char* logged;  ///< The target of the release.
  };
  for (const Case& c :
       {Case{-300, {40}, -340, "0"}, Case{0, {-50, -90}, 0, "0"}, Case{-1800, {50, 90}, -1800, "-1800"}}) {
    SCOPED_TRACE(c.start);
    list.ScrollToPos(c.start, 0);
    PointerEventData pointer;
    list.OnBeginDrag(pointer);
    for (float distance : c.distances) {
      Frames();
      pointer.position = {0, distance};
      list.OnDrag(pointer);
    }
    // Pulled 50 past the start, the hint shows; with no one to load, the release hides it.
    EXPECT_EQ(list.topLoading->IsActiveSelf(), c.start == 0);
    Lua("list:OnEndDrag(nil)");
    EXPECT_FALSE(list.topLoading->IsActiveSelf());
    RunFor(1);
    EXPECT_FLOAT_EQ(list.currentPos, c.rest);
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre(c.logged));
  }
  Lua("equal(ends, 3)");
}

// The width of -30 shows that sizes come out absolute. The Inverse helpers work across the scroll
// axis, and for a horizontal list InverseSetVectorSize writes y negated: 3 becomes -3.
TEST_F(TListTest, AxisHelpersPickTheCoordinateOfTheirAxis) {
  MakeList();
  Lua(R"(
    local box, v = Rect(0, 0, -30, 40), Vector2(1, 2)
    for _, case in ipairs({{true, 1, 40, 30, 2, Vector2(1, 3), Vector2(3, 2)},
                           {false, -1, 30, 40, 1, Vector2(3, 2), Vector2(1, -3)}}) do
      list.isVertical = case[1]
      equal({list:GetFlag(), list:GetRectSize(box), list:InverseGetRectSize(box), list:GetVectorSize(v)},
            {case[2], case[3], case[4], case[5]})
      near(list:SetVectorSize(v, 3), case[6])
      near(list:InverseSetVectorSize(v, 3), case[7])
    end)");
}

TEST_F(TListTest, AHorizontalListRunsFromLeftToRight) {
  TList& list = MakeList();
  // Ten rows 60 wide in a viewport 500 wide: rows at 7.5 + 75 i, content 750, so the range is [-250, 0].
  Lua(R"(root.transform.sizeDelta = Vector2(500, 300) list.isVertical = false
         list:Init() for id = 1, 10 do list:AddData(id, id, 60) end list:InitDone())");
  Frames();
  EXPECT_EQ(list.maskSize, 500);

  // Dragging left moves toward the end. A step of 40 in 0.02 s leaves a speed of 600, which glides on by
  // (520 + 440 + ... + 40) x 0.02 = 39.2, to -79.2.
  Drag(list, {-40}, {1, 0});
  RunFor(1);
  EXPECT_NEAR(list.currentPos, -79.2f, 0.01f);
  // Row 3 begins at 157.5 - 79.2; row 1 ends before the viewport's start and row 9 begins past its end.
  Lua(R"(local row = list:GetItemWithId(3).transform
         near(row.anchoredPosition, Vector2(78.3, -7.5))
         near(row.sizeDelta, Vector2(60, 100))
         equal({list:ItemIsActive(1), list:ItemIsActive(2), list:ItemIsActive(8), list:ItemIsActive(9)},
               {false, true, true, false}))");

  // Past the end the band's full stretch is 100: at 50, a movement of 40 gets a quarter through.
  Lua("list:ScrollToPos(-250, 0)");
  Drag(list, {-50, -90}, {1, 0});
  EXPECT_FLOAT_EQ(list.currentPos, -310);
  RunFor(0.44f);
  EXPECT_EQ(list.currentPos, -250);
  Lua("near(list:GetItemWithId(10).transform.anchoredPosition, Vector2(432.5, -7.5))");
}

TEST_F(TListTest, ResizingKeepsTheDistanceToTheEndAndNothingBecomesNan) {
  TList& list = MakeList();
  Lua("fill(20) list:ScrollToPos(-300, 0)");
  Frames();
  Lua("root.transform.sizeDelta = Vector2(300, 600)");
  Frames();
  // At -300 the list was 1500 short of its end at 500 - 2300 = -1800. The taller viewport moves
  // the end to -1700, and -1700 + 1500 = -200.
  EXPECT_EQ(list.currentPos, -200);

  Lua("root.transform.sizeDelta = Vector2(300, 0) Time.timeScale = 0");
  // The repeated 10 is a step without movement while time stands still, so a speed taken as
  // distance over time would be 0 / 0.
  Drag(list, {10, 10, -2000, -2100});
  Time::SetScale(1);
  Frames(3);
  EXPECT_TRUE(std::isfinite(list.currentPos));
}

TEST_F(TListTest, TheStartAnimationShowsRowsInTurn) {
  MakeList("TList", R"("type": "TListItem", "totalDuration": 1, "delayWithIndex": 0.1)");
  Lua("fill(2) equal(taken(), '') list:PlayStartAnimation(function() done = true end) equal(taken(), "
      "'render1')");
  RunFor(1.1f);
  Lua("equal({taken(), list.isLock, done}, {'render2', true})");
  RunFor(0.2f);
  Lua("equal({taken(), list.isLock, done}, {'render1 render2', false, true})");
}

// A row's x is 250 - sqrt(250 x 250 - d x d): a distance d of 200 gives 250 - 150 = 100. Row 6
// lies 300 away, beyond the radius, and gets the full 250 instead of the root of a negative
// number.
TEST_F(TListTest, CircleRowsBendAwayFromTheMiddle) {
  MakeList("TCircleList");
  // A radius of 250; the rows' centres lie 200, 100, 0, 100, 200 and 300 from the middle.
  Lua(R"(list.gap, list.length = 0, 0.1 fill(6)
         for id, x in pairs({100, [3] = 0, [6] = 250}) do near(list:GetItemWithId(id).transform.anchoredPosition.x, x) end)");
}

TEST_F(TListTest, CallbacksMayChangeOrDestroyTheList) {
  for (const char* deed :
       {"list:RemoveData(id)", "list:RemoveData(id + 1)", "list:AddData(-id, 0)", "list:Clear()",
        "list:ClearPool()", "list:ChildSelect(3)", "SceneObject.DestroyImmediate(root)"}) {
    for (const char* callback : {"onRenderFunc", "onSelectFunc", "onMainShow"}) {
      SCOPED_TRACE(fmt::format("{} in {}", deed, callback));
      MakeList();
      // `left` limits the deed to the first three calls, as a deed that triggers its own callback
      // could otherwise recurse without end. select(-1, ...) takes the last argument, which is the
      // id with or without a view before it. For a destroyed list the loop runs from 0 to -1, so
      // not at all.
      Lua(fmt::format(R"(
        local left = 3
        list.{} = function(...) local id = select(-1, ...) left = left - 1 if left >= 0 and IsAlive(list) then {} end end
        fill(10)
        if IsAlive(list) then list:RemoveData(1) end
        for index = 0, IsAlive(list) and 20 or -1 do
          if list:GetIdx(index) ~= -1 and IsAlive(list) then equal(list:GetIndex(list:GetIdx(index)), index) end
        end)",
                      callback, deed));
      Frames(2);
    }
  }
}

TEST_F(TListTest, RandomOperationsAgreeWithASortedModel) {
  TList& list = MakeList();
  int mainId = 0;
  list.onMainShow = [&](int id) { mainId = id; };
  list.col = 2;
  Lua("fill(0)");

  // The member order is the sort order: score, then id. Ids are unique in the model, so the size
  // never decides.
  struct Row {
    int score, id;
    float size;
    auto operator<=>(const Row&) const = default;
  };
  std::vector<Row> model;
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    const Row row{static_cast<int>(random() % 30), static_cast<int>(random() % 80),
                  20.0f * (1 + random() % 9)};
    const auto known = std::ranges::find(model, row.id, &Row::id);
    if (const unsigned choice = random() % 4; choice < 2) {
      list.AddData(row.id, row.score, row.size);
      // Adding a known id again changes its score but keeps its size.
      known == model.end() ? model.push_back(row) : void(known->score = row.score);
    } else if (choice == 2) {
      list.RemoveData(row.id);
      if (known != model.end()) model.erase(known);
    } else {
      list.UpdateSize(row.id, static_cast<int>(row.size));
      if (known != model.end()) known->size = row.size;
    }
    list.ScrollToPos(-static_cast<float>(random() % 3500), 0);
    std::ranges::sort(model);

    // Equal keys stay in insertion order, so of two rows equally far from the middle the one with
    // the lower index is expected as the main row.
    std::multimap<float, int> idsByDistance;
    float top = list.currentPos + 7.5f;
    int visible = 0;
    for (int i = 0; i < std::ssize(model); ++i) {
      // An even index opens a new line. The line above is as high as its left row, model[i - 2],
      // whatever the right one measures.
      if (i > 0 && i % 2 == 0) top += model[i - 2].size + 15;
      const bool shows = top + model[i].size >= 0 && top <= 500;
      ASSERT_EQ(list.GetIdx(i), model[i].id) << step;
      ASSERT_EQ(list.ItemIsActive(model[i].id), shows) << step;
      // Exact comparison works here: sizes and scroll positions are whole and the offset ends in
      // .5, which a float holds without rounding.
      ASSERT_TRUE(!shows || list.GetItemWithId(model[i].id)->GetRectTransform().AnchoredPosition().y == -top);
      idsByDistance.emplace(std::abs(top + model[i].size / 2 - 250), model[i].id);
      visible += shows;
    }
    ASSERT_EQ(std::ssize(list.Owner().GetComponentsInChildren<TListItem>()), visible) << step;
    ASSERT_TRUE(model.empty() || mainId == idsByDistance.begin()->second) << step;
  }
}

}  // namespace
}  // namespace quarn
