#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "src/core/easy_object_pool.h"
#include "src/ui/controls/t_list_data_item.h"
#include "src/ui/controls/t_list_item.h"
#include "src/ui/controls/t_scroller.h"

namespace quarn {

/// A scrolling list of any length, ordered by score, in which only the rows in the viewport have views.
///
/// Set the callbacks, call `Init`, `AddData` for each item, then `InitDone`; after that, change it at any
/// time, from inside its callbacks too. Operations ignore an id that is not present.
class TList : public TScroller {
 public:
  Ref<TListItem> itemPrefab;

  Callback<void(Ref<TListItem> view, int id)> onRenderFunc;  ///< Fills a view for an item.
  Callback<void(Ref<TListItem> view, int id)> onClickFunc;
  Callback<void(int id)> onSelectFunc;
  Callback<void(int id)> onDeSelectFunc;
  Callback<bool(int id)> preCheckSelectEvent;  ///< May forbid a selection.

  // These two run at every placing of the rows.
  Callback<void(float)> onPositionUpdateFunc;  ///< How far the last row begins beyond the viewport.
  Callback<void(int id)> onMainShow;           ///< The row nearest the viewport's centre.

  // A row added at an end that is in view is scrolled to, over `autoTime` seconds.
  bool isAutoScrollBottom = true;
  bool isAutoScrollTop = true;
  float autoTime = 0.5f;

  bool isUpdateTween = false;  ///< Kept for the scripts.
  bool sortClock = true;       ///< Ascending by score; else descending.
  float gap = 15;              ///< Between rows, with half of it at each end.
  int selectId = -1;           ///< Set before `InitDone`, it chooses the first selection.
  int col = 1;
  float colGap = 15;
  float colSize = 300;
  bool isSelectable = false;

  /// Empties the list, and goes back to filling.
  void Init();
  void InitDone();

  /// A size of -1 is the template's. After `InitDone`, an id that is present gets the new score.
  void AddData(int id, int score, float size = -1);
  void RemoveData(int id);
  void Clear();

  /// Destroys every view; the rows take new ones at their next placing.
  void ClearPool();

  /// Renders visible rows again.
  void UpdateData(int id);
  void UpdateAllData();

  void UpdateSize(int id, int size);
  void UpdateScore(int id, int score);
  void ChildSelect(int id);

  void ScrollToIndex(int index, float time);

  /// With `autoCheck`, only when that end is in or near the viewport.
  void ScrollToBottom(bool autoCheck, float time);
  void ScrollToTop(bool autoCheck, float time);

  /// The scroll position of the row; an error for an empty list.
  float GetPosWithIndex(int index) const;

  /// 0 when the id is absent.
  int GetIndex(int id) const;

  /// The id at an index, or -1.
  int GetIdx(int index) const;

  bool ItemIsActive(int id) const { return GetItemWithId(id) != nullptr; }
  TListItem* GetItemWithId(int id) const;

  /// Locks the list, and shows its rows one after another with their start animations.
  void PlayStartAnimation(Callback<void()> callback);
  void FinishStartAnimation();

 protected:
  /// Shared, because a callback may remove an item while the list is still working on it.
  using Item = std::shared_ptr<TListDataItem>;

  virtual Item CreateItem(int id, int score, float size);

  void UpdateCurrentPos() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class TListDataItem;

  Item GetDataItemWithId(int id) const;
  const TListDataItem& ItemNear(int index) const;
  void SortByScore();
  int InsertDataToList(const Item& item);
  void TakeOut(const TListDataItem& item);
  void Renumber(int from);
  void HandleChangeData(int from);
  /// Places the item at `index`, in column `column`, and numbers it.
  void LayOut(int index, int column);

  /// At least all the items that touch a stretch of the viewport.
  std::span<const Item> ItemsTouching(float from, float to) const;
  int IdNearestCentre() const;
  void PlaceRows();
  void Place(TListDataItem& item);
  void Render(const TListDataItem& item) const;

  Ref<TListItem> MakeView();
  void Attach(TListDataItem& item);
  void Detach(TListDataItem& item);

  /// A copy, in display order.
  std::vector<Item> ItemsWithViews() const;
  void SwitchViews(bool on);
  Routine StartAnimation(Callback<void()> callback);

  std::vector<Item> datas;  ///< In display order.
  std::unordered_map<int, Item> datasMap;
  std::vector<Item> attached;  ///< The items that have been given views.
  std::unique_ptr<EasyObjectPool<Ref<TListItem>>> prefabPool;
  bool isInit = false;
  bool shouldRender = true;
  int laidOutCount = 0;  ///< The items before this index have their final positions.
  float placedPos = 0;   ///< `currentPos` when the rows were last placed.
  double tweenItemStartTime = 0;
};

/// A vertical list whose rows bend to the right, along a circle.
class TCircleList : public TList {
 public:
  float length = 2;  ///< The circle's radius, in widths of the list.

 private:
  Item CreateItem(int id, int score, float size) override;
};

}  // namespace quarn
