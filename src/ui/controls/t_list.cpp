/*
 * Shows a sorted list of data items through a pool of reusable views. Between Init and InitDone,
 * items are only collected; InitDone then sorts, lays out and selects, and later changes insert or
 * remove one item at a time. Each change renumbers the items, and HandleChangeData lays them out
 * again from the first stale one. UpdateCurrentPos then places the rows in view or with views,
 * while Attach and Detach lend views to items and take them back. Script callbacks can change the
 * list in the middle of many of these steps, so the code works on copies and checks again after
 * calls.
 */
#include "src/ui/controls/t_list.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "src/core/object_pool.h"

namespace quarn {
namespace {

constexpr Vector2 kTopLeft{0, 1};
// Update stops visiting the items once this long has passed since tweenItemStartTime.
constexpr double kRowTweenWindowSeconds = 0.5;
/// How many items ahead a pass over a long list asks for its items' memory, which sorting scatters.
constexpr int kPrefetchDistance = 16;

void Prefetch(const TListDataItem& item) {
  __builtin_prefetch(&item);
  // The last byte is asked for too, because an item may straddle a cache line boundary.
  __builtin_prefetch(reinterpret_cast<const char*>(&item) + sizeof item - 1);
}

}  // namespace

QUARN_DESCRIBE(TList, TScroller) {
  type.Field("itemPrefab", &TList::itemPrefab, Authored | Scripts);
  type.Field("onRenderFunc", &TList::onRenderFunc, ScriptsWrite);
  type.Field("onClickFunc", &TList::onClickFunc, ScriptsWrite);
  type.Field("onSelectFunc", &TList::onSelectFunc, ScriptsWrite);
  type.Field("onDeSelectFunc", &TList::onDeSelectFunc, ScriptsWrite);
  type.Field("onPositionUpdateFunc", &TList::onPositionUpdateFunc, ScriptsWrite);
  type.Field("preCheckSelectEvent", &TList::preCheckSelectEvent, ScriptsWrite);
  type.Field("onMainShow", &TList::onMainShow, ScriptsWrite);
  type.Field("isAutoScrollBottom", &TList::isAutoScrollBottom, Authored | Scripts);
  type.Field("isAutoScrollTop", &TList::isAutoScrollTop, Authored | Scripts);
  type.Field("autoTime", &TList::autoTime, Authored | Scripts);
  type.Field("isUpdateTween", &TList::isUpdateTween, Authored | Scripts);
  type.Field("sortClock", &TList::sortClock, Authored | Scripts);
  type.Field("gap", &TList::gap, Authored | Scripts);
  type.Field("selectId", &TList::selectId, Authored | Scripts);
  type.Field("col", &TList::col, Authored | Scripts);
  type.Field("colGap", &TList::colGap, Authored | Scripts);
  type.Field("colSize", &TList::colSize, Authored | Scripts);
  type.Field("isSelectable", &TList::isSelectable, Authored | Scripts);

  type.Method("Init", &TList::Init);
  type.Method("InitDone", &TList::InitDone);
  // A pointer to a member function loses its default arguments, so this overload lets scripts
  // leave out the size.
  type.Method("AddData", [](TList& self, int id, int score) { self.AddData(id, score); });
  type.Method("AddData", &TList::AddData);
  type.Method("RemoveData", &TList::RemoveData);
  type.Method("Clear", &TList::Clear);
  type.Method("ClearPool", &TList::ClearPool);
  type.Method("UpdateAllData", &TList::UpdateAllData);
  type.Method("UpdateData", &TList::UpdateData);
  type.Method("UpdateSize", &TList::UpdateSize);
  type.Method("UpdateScore", &TList::UpdateScore);
  type.Method("ScrollToIndex", &TList::ScrollToIndex);
  type.Method("ScrollToBottom", &TList::ScrollToBottom);
  type.Method("ScrollToTop", &TList::ScrollToTop);
  type.Method("ChildSelect", &TList::ChildSelect);
  type.Method("GetPosWithIndex", &TList::GetPosWithIndex);
  type.Method("GetIndex", &TList::GetIndex);
  type.Method("GetIdx", &TList::GetIdx);
  type.Method("ItemIsActive", &TList::ItemIsActive);
  type.Method("GetItemWithId", &TList::GetItemWithId);
  type.Method("PlayStartAnimation", &TList::PlayStartAnimation);
  type.Method("FinishStartAnimation", &TList::FinishStartAnimation);
}

QUARN_DESCRIBE(TCircleList, TList) { type.Field("length", &TCircleList::length, Authored | Scripts); }

// Data

void TList::Init() {
  if (!itemPrefab) throw Error("itemPrefab is not set");
  // Every view would otherwise bring along another copy of the list.
  if (GetTransform().IsChildOf(itemPrefab->GetTransform())) throw Error("itemPrefab holds the list itself");
  GetRectTransform().SetPivot(kTopLeft);
  itemPrefab->GetRectTransform().SetPivot(kTopLeft);
  // A repeated Init keeps the pool, and with it a value that a script has given to isSelectable
  // since.
  if (!prefabPool) {
    const auto destroyView = [](Ref<TListItem> view) {
      if (view) quarn::Destroy(&view->Owner());
    };
    prefabPool = std::make_unique<EasyObjectPool<Ref<TListItem>>>([this] { return MakeView(); }, destroyView);
    isSelectable = static_cast<bool>(itemPrefab.As<TListItemSelectable>());
  }
  Clear();
  isInit = false;
  // A prefab with a timed start animation holds back rendering until FinishStartAnimation.
  if (itemPrefab->totalDuration > 0) shouldRender = false;
}

void TList::InitDone() {
  isInit = true;
  if (datas.empty()) return;
  SortByScore();
  // The layout numbers the items too, so that each item is visited once.
  laidOutCount = 0;
  HandleChangeData(0);
  // Init clears selectId, so an id found here was set during the fill; otherwise the first row is
  // chosen. It is reset before ChildSelect, which would return early for an id that is already
  // selected.
  const int first = selectId != -1 ? selectId : GetIdx(0);
  selectId = -1;
  ChildSelect(first);
}

void TList::AddData(int id, int score, float size) {
  if (datasMap.contains(id)) {
    // A known id only has its score updated, and during a fill it is left as first added.
    if (isInit) UpdateScore(id, score);
    return;
  }
  // -1 stands for the size of the prefab.
  if (size == -1) size = GetRectSize(itemPrefab->GetRectTransform().GetRect());
  const Item item = datasMap[id] = CreateItem(id, score, size);
  if (!isInit) {
    // This is the place in order of arrival, valid until InitDone sorts.
    item->index = static_cast<int>(datas.size());
    datas.push_back(item);
    return;
  }

  const int index = InsertDataToList(item);
  // Asked before the layout, whose callbacks may change the list.
  const bool isLast = item == datas.back();
  HandleChangeData(index);
  if (isAutoScrollBottom && isLast) {
    ScrollToBottom(true, autoTime);
  } else if (index == 0) {
    // The rows that were in view stay where they were.
    currentPos -= size;
    if (isAutoScrollTop) ScrollToTop(true, autoTime);
  }
}

void TList::RemoveData(int id) {
  const Item item = GetDataItemWithId(id);
  if (!item) return;
  const int index = item->index;
  datasMap.erase(id);
  TakeOut(*item);
  item->Clear();
  // After the removal this index belongs to the row that followed, or is clamped to the new last
  // row: removing index 4 of five rows selects index 3.
  if (id == selectId) ChildSelect(datas.empty() ? -1 : ItemNear(index).id);
  HandleChangeData(index);
}

void TList::Clear() {
  selectId = -1;
  currentPos = placedPos = 0;
  laidOutCount = 0;
  // Clearing wipes every bucket, even of an empty map.
  if (!datasMap.empty()) datasMap.clear();
  // The list is already empty when the first item is cleared, so nothing set off by that can walk
  // through half-cleared data.
  for (const Item& item : std::exchange(datas, {})) item->Clear();
}

void TList::UpdateData(int id) {
  const Item item = GetDataItemWithId(id);
  // A row that is out of view is not rendered.
  if (item && item->JudgeShouldShow(item->ShouldPos())) Render(*item);
}

void TList::UpdateAllData() {
  // Going by id skips a row that an earlier render callback has removed.
  for (const Item& item : ItemsWithViews()) UpdateData(item->id);
}

void TList::UpdateSize(int id, int size) {
  const Item item = GetDataItemWithId(id);
  if (!item) return;
  const int index = item->index;
  item->size = static_cast<float>(size);
  // Later positions are stale until the layout below. This mark makes ItemsTouching return the
  // whole list if the render callback scrolls meanwhile.
  laidOutCount = std::min(laidOutCount, index);
  if (item->JudgeShouldShow(item->ShouldPos())) {
    item->UpdateSize();
    Render(*item);
  }
  HandleChangeData(index);
}

void TList::UpdateScore(int id, int score) {
  const Item item = GetDataItemWithId(id);
  if (!item || item->score == score) return;
  TakeOut(*item);
  item->score = score;
  // Both steps lower laidOutCount, so the layout starts at the smaller of the old and new places:
  // a move from 2 to 7 passes 7, yet starts at 2.
  HandleChangeData(InsertDataToList(item));
}

void TList::ChildSelect(int id) {
  // The check comes before all else, so it is also asked about the selected id and about -1.
  if (preCheckSelectEvent && !preCheckSelectEvent(id)) return;
  if (id == selectId || !isSelectable) return;
  if (const Item previous = GetDataItemWithId(selectId)) {
    previous->SetSelected(false);
    onDeSelectFunc(previous->id);
    UpdateData(previous->id);
  }
  const Item chosen = GetDataItemWithId(id);
  if (chosen) {
    chosen->SetSelected(true);
    onSelectFunc(id);
    UpdateData(id);
  }
  // The callbacks may have removed the row, or selected another meanwhile.
  if (const Item other = GetDataItemWithId(selectId); other && other != chosen && other->isSelected) {
    other->SetSelected(false);
    UpdateData(other->id);
  }
  // Until here selectId still names the old row, which is what the callbacks read. An id that is
  // not in the list ends as -1.
  selectId = chosen && chosen->parent ? id : -1;
}

TList::Item TList::CreateItem(int id, int score, float size) {
  return std::make_shared<TListDataItem>(*this, id, score, size);
}

TList::Item TCircleList::CreateItem(int id, int score, float size) {
  return std::make_shared<TListCircleDataItem>(*this, id, score, size);
}

/// Sorts keys that lie side by side, since a long list's items are scattered over more memory than the cache
/// holds. A key is the score, its sign bit flipped so that it orders as an unsigned number, above the item's
/// place.
void TList::SortByScore() {
  constexpr uint32_t kSignBit = 0x8000'0000;
  std::vector<uint64_t> keys;
  keys.reserve(datas.size());
  for (size_t place = 0; place < datas.size(); ++place) {
    if (place + kPrefetchDistance < datas.size())
      __builtin_prefetch(&datas[place + kPrefetchDistance]->score);
    // Inverting the bits reverses the order without overflow, even for the lowest int: 5 becomes
    // -6 and 3 becomes -4, so 5 comes first.
    const int score = sortClock ? datas[place]->score : ~datas[place]->score;
    // With the sign bit flipped, -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000, which is the
    // right unsigned order. The place in the lower half keeps equal scores in their order of
    // arrival.
    keys.push_back(uint64_t{static_cast<uint32_t>(score) ^ kSignBit} << 32 | place);
  }
  std::ranges::sort(keys);
  std::vector<Item> sorted;
  sorted.reserve(datas.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + kPrefetchDistance < keys.size())
      __builtin_prefetch(&datas[static_cast<uint32_t>(keys[i + kPrefetchDistance])]);
    // The cast keeps the lower half of the key, the old place. Each place occurs once, so no
    // pointer is moved twice.
    sorted.push_back(std::move(datas[static_cast<uint32_t>(keys[i])]));
  }
  datas = std::move(sorted);
}

int TList::InsertDataToList(const Item& item) {
  const auto place = std::ranges::find_if(datas, [&](const Item& other) {
    if (other->score == item->score) return other->id > item->id;
    // Stops at the first item that belongs after the new one, ascending with sortClock and
    // descending without. Inserting 5 into 9, 7, 4 without it stops at 4, giving index 2.
    return sortClock == (other->score > item->score);
  });
  // Taken before the insertion, which invalidates the iterator.
  const auto index = static_cast<int>(place - datas.begin());
  datas.insert(place, item);
  Renumber(index);
  return index;
}

void TList::TakeOut(const TListDataItem& item) {
  // The caller must hold a shared pointer to the item, since this may drop the list's reference
  // and the index is read afterwards.
  datas.erase(datas.begin() + item.index);
  Renumber(item.index);
}

/// Indices are kept true at once, because a callback may use them before the next layout.
void TList::Renumber(int from) {
  for (int i = from; i < std::ssize(datas); ++i) datas[i]->index = i;
  laidOutCount = std::min(laidOutCount, from);
}

// Queries and scrolling

TList::Item TList::GetDataItemWithId(int id) const {
  const auto entry = datasMap.find(id);
  return entry == datasMap.end() ? nullptr : entry->second;
}

const TListDataItem& TList::ItemNear(int index) const {
  // An index out of range gives the nearest end of the list.
  return *At(datas, Clamp(index, 0, static_cast<int>(datas.size()) - 1));
}

float TList::GetPosWithIndex(int index) const { return -ItemNear(index).pos; }

int TList::GetIndex(int id) const {
  const Item item = GetDataItemWithId(id);
  // 0 is returned for an unknown id as well as for the first row.
  return item ? item->index : 0;
}

int TList::GetIdx(int index) const { return index >= 0 && index < std::ssize(datas) ? datas[index]->id : -1; }

TListItem* TList::GetItemWithId(int id) const {
  const Item item = GetDataItemWithId(id);
  return item ? item->item.Get() : nullptr;
}

void TList::ScrollToIndex(int index, float time) {
  // The first row lies at half a gap, so it scrolls to 0. With a gap of 10 and one column of 50
  // high rows, the second lies at 65 and scrolls to -60.
  if (!datas.empty()) ScrollToPos(gap / 2 - ItemNear(index).pos, time);
}

void TList::ScrollToBottom(bool autoCheck, float time) {
  if (datas.empty()) return;
  const TListDataItem& last = *datas.back();
  // The automatic scroll happens only if the last row starts less than its own size below the
  // lower edge. With a mask of 500 and a size of 50, a row at 540 is followed and one at 560 is
  // not.
  if (!autoCheck || last.size > last.ShouldPos() - maskSize) ScrollToIndex(last.index, time);
}

void TList::ScrollToTop(bool autoCheck, float time) {
  if (datas.empty()) return;
  const TListDataItem& first = *datas.front();
  // The automatic scroll is skipped once the first row lies two of its sizes or more above the
  // upper edge.
  if (!autoCheck || first.ShouldPos() + 2 * first.size > 0) ScrollToIndex(0, time);
}

// Layout

void TList::HandleChangeData(int from) {
  if (datas.empty()) return;
  const int columns = std::max(col, 1);
  // Starts early enough to cover items that an earlier change left without a valid layout.
  int index = std::min(from, laidOutCount);
  for (int column = index % columns; index < std::ssize(datas); ++index) {
    if (index + kPrefetchDistance < std::ssize(datas)) Prefetch(*datas[index + kPrefetchDistance]);
    LayOut(index, column);
    column = column + 1 == columns ? 0 : column + 1;
  }
  // Set before the rows are placed, because ItemsTouching searches only a complete layout.
  laidOutCount = static_cast<int>(datas.size());
  // Half a gap closes the content, as half a gap opens it: two 50 high rows with a gap of 10 make
  // 120.
  SetContentSize(datas.back()->pos + datas.back()->size + gap / 2);
  UpdateCurrentPos();
}

void TList::LayOut(int index, int column) {
  TListDataItem& item = *datas[index];
  const int columns = std::max(col, 1);
  item.index = index;
  // The first item of a row alone sets the row's height.
  const TListDataItem* above = index >= columns ? datas[index - column - columns].get() : nullptr;
  // With three columns, item 7 is in column 1 and takes its position from item 3, the first of the
  // row above. Items must therefore be laid out in ascending order.
  item.showPos = item.pos = above ? above->pos + above->size + gap : gap / 2;
  item.inversePos = colGap / 2 + static_cast<float>(column) * (colGap + colSize);

  const TListDataItem* before = index > 0 ? datas[index - 1].get() : nullptr;
  // The furthest lower edge so far, which never falls from one item to the next: edges at 55, 80
  // and 60 give 55, 80 and 80. That makes it fit for a binary search.
  item.reach = before ? std::max(before->reach, item.pos + item.size) : item.pos + item.size;
  // One negative size or endless position spoils the flag for all later items, so the last item's
  // flag speaks for the whole list.
  item.isInOrder = item.size >= 0 && std::isfinite(item.reach) &&
                   (!before || (before->isInOrder && item.pos >= before->pos));
}

std::span<const TList::Item> TList::ItemsTouching(float from, float to) const {
  // The list must not be empty here, which UpdateCurrentPos makes sure of. A stale or disordered
  // layout cannot be searched by halves, so all the items are returned.
  if (laidOutCount < std::ssize(datas) || !datas.back()->isInOrder) return datas;
  // Generous, because the exact tests round differently far down a long list.
  const float slack = 1 + std::abs(placedPos) * 1e-6f;
  // Skips the items that end before the stretch, and the next search cuts off those that start
  // after it. With placedPos at -100, the stretch 0 to 500 keeps reaches from about 100 and
  // positions up to about 600.
  const auto first = std::ranges::partition_point(
      datas, [&](const Item& item) { return placedPos + item->reach < from - slack; });
  const auto end = std::partition_point(
      first, datas.end(), [&](const Item& item) { return placedPos + item->pos <= to + slack; });
  return {first, end};
}

int TList::IdNearestCentre() const {
  const float centre = maskSize / 2;
  const auto distance = [centre](const Item& item) {
    return std::abs(item->ShouldPos() + item->size / 2 - centre);
  };
  // Any item near the centre bounds the search: a nearer one must touch the stretch out to its distance.
  const Item& guess =
      datas[std::min<size_t>(ItemsTouching(centre, centre).data() - datas.data(), datas.size() - 1)];
  // An empty span still marks a place, so a centre that falls in a gap takes the row after it, or
  // the last row. A guess 30 away limits the search to 30 on either side.
  const std::span<const Item> candidates = ItemsTouching(centre - distance(guess), centre + distance(guess));
  return candidates.empty() ? guess->id : (*std::ranges::min_element(candidates, {}, distance))->id;
}

void TList::UpdateCurrentPos() {
  // ItemsTouching searches with this copy, so it must match the scroll position before any row is
  // looked up.
  placedPos = currentPos;
  // Rows that are still being filled in have no places yet.
  const auto hasRows = [this] { return isInit && !datas.empty(); };
  if (hasRows()) PlaceRows();
  // The rows are checked again before each step, because a callback in the step before may have
  // emptied the list.
  if (hasRows() && onMainShow) onMainShow(IdNearestCentre());
  // Tells how far the last row's start lies below the lower edge: 200 for a row at 700 and a mask
  // of 500.
  onPositionUpdateFunc(hasRows() ? datas.back()->ShouldPos() - maskSize : 0);
}

/// Visits, in display order, just the rows for which anything can change: those with views, and those in
/// view.
void TList::PlaceRows() {
  const std::span<const Item> inView = ItemsTouching(0, maskSize);
  const PooledList<Item> rows;
  // Copied, because placing rows can change both the data and the attached list.
  rows->assign(inView.begin(), inView.end());
  rows->insert(rows->end(), attached.begin(), attached.end());
  std::ranges::sort(*rows, {}, &TListDataItem::index);
  // A row that has a view and is in view was added twice; sorting by index has put the two side by
  // side.
  rows->erase(std::unique(rows->begin(), rows->end()), rows->end());
  for (const Item& item : *rows) Place(*item);
}

void TList::Place(TListDataItem& item) {
  if (item.UpdatePos()) Render(item);
}

void TList::Render(const TListDataItem& item) const {
  if (item.item && shouldRender) onRenderFunc(item.item, item.id);
}

void TList::Update() {
  TScroller::Update();
  if (Time::time - tweenItemStartTime > kRowTweenWindowSeconds) return;
  for (size_t i = 0; i < datas.size(); ++i) {
    // The pointer is copied and the size read again on each turn, since a render callback may
    // remove items.
    if (const Item item = datas[i]; item->Update()) Place(*item);
  }
}

// Views

Ref<TListItem> TList::MakeView() {
  const Ref<TListItem> view = &Instantiate(*itemPrefab, &GetTransform());
  view->parent = this;
  return view;
}

void TList::Attach(TListDataItem& item) {
  if (!prefabPool) throw Error("Init has not been called");
  // A script may have destroyed views while they waited in the pool.
  Ref<TListItem> view;
  while (!view) view = prefabPool->Get();
  // Creating a view can run hooks that clear this item or give it a view, in which case the new
  // one goes back to the pool.
  if (!item.parent || item.item) return prefabPool->PushBack(view);

  if (std::ranges::count(attached, &item, &Item::get) == 0) attached.push_back(item.shared_from_this());
  item.item = view;
  // The id and the selected state are set before the view is switched on, as it may have shown
  // another row last.
  view->id = item.id;
  if (isSelectable) item.SetSelected(item.isSelected);
  view->Owner().SetActive(true);
  // Switching on may run hooks that destroy the view. While rendering is held back it stays hidden
  // for StartAnimation to show.
  if (view && !shouldRender) view->Owner().SetActive(false);
}

void TList::Detach(TListDataItem& item) {
  // The link is cut first, so hooks that run when the view is switched off find the row without
  // one.
  const Ref<TListItem> view = std::exchange(item.item, nullptr);
  std::erase_if(attached, [&](const Item& other) { return other.get() == &item; });
  if (!view) return;
  view->Owner().SetActive(false);
  prefabPool->PushBack(view);
}

void TList::ClearPool() {
  // Rows forget their views before the pool is cleared, so none keeps pointing at a view that is
  // gone.
  for (const Item& item : std::exchange(attached, {})) item->item = nullptr;
  if (prefabPool) prefabPool->Clear();
}

// Gives a sorted copy, so callers can run hooks that attach or detach views during their loops.
std::vector<TList::Item> TList::ItemsWithViews() const {
  std::vector<Item> items = attached;
  std::ranges::sort(items, {}, &TListDataItem::index);
  return items;
}

void TList::SwitchViews(bool on) {
  for (const Item& item : ItemsWithViews()) {
    if (item->item) item->item->Owner().SetActive(on);
  }
}

void TList::PlayStartAnimation(Callback<void()> callback) {
  StartRoutine(StartAnimation(std::move(callback)));
}

void TList::FinishStartAnimation() {
  isLock = false;
  shouldRender = true;
}

Routine TList::StartAnimation(Callback<void()> callback) {
  const bool isAnimated = !itemPrefab->startAnimations.empty();
  const float delay = itemPrefab->delayWithIndex;
  const float duration = itemPrefab->totalDuration;
  isLock = true;
  SwitchViews(false);
  if (isAnimated) {
    co_await EndOfFrame();
    co_await EndOfFrame();
  }
  const std::vector<Item> rows = ItemsWithViews();
  for (const Item& row : rows) {
    // Kept apart from the row and tested after each step, because hooks may destroy the view or
    // detach it.
    const Ref<TListItem> view = row->item;
    if (!view) continue;
    view->PlayStartAnim();
    if (view) view->Owner().SetActive(true);
    // Called directly, since Render does nothing until FinishStartAnimation.
    if (view) onRenderFunc(view, row->id);
    // The pause follows each row, the last included: 8 rows at 0.05 s take 0.4 s, and a duration
    // of 0.3 s makes it 0.7 s.
    if (delay > 0) co_await Seconds(delay);
  }
  if (duration > 0) co_await Seconds(duration);
  // This must come before UpdateAllData, whose rendering would otherwise still be held back.
  FinishStartAnimation();
  SwitchViews(true);
  UpdateAllData();
  callback();
}

void TList::OnEnable() {
  for (const Item& item : ItemsWithViews()) {
    if (item->item) item->item->Owner().SetActive(true);
    // Tested again, because switching the view on may have detached it.
    if (item->item) item->item->ResetAnim();
  }
}

void TList::OnDestroy() {
  datasMap.clear();
  // The items are destroyed before the pool is cleared, and the script callbacks are let go last.
  for (const Item& item : std::exchange(datas, {})) item->Destroy();
  ClearPool();
  onRenderFunc = onClickFunc = nullptr;
  onSelectFunc = onDeSelectFunc = nullptr;
}

}  // namespace quarn
