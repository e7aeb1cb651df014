#pragma once

#include <memory>

#include "engine/reflect/ref.h"

namespace quarn {

class TList;
class TListItem;

/// One entry of a list, whether or not it has a view at present. Positions are the list's own units, from the
/// start of the content.
class TListDataItem : public std::enable_shared_from_this<TListDataItem> {
 public:
  TListDataItem(TList& parent, int id, int score, float size)
      : parent(&parent), id(id), score(score), size(size) {}
  virtual ~TListDataItem() = default;

  TList* parent;  ///< Null once the item has left its list.
  int id;
  int score;
  float size;  ///< Along the axis.
  int index = 0;
  float pos = 0;
  float showPos = 0;     ///< Where it is shown: `pos`, except during a row tween.
  float inversePos = 0;  ///< Across the axis.
  bool isSelected = false;
  Ref<TListItem> item;  ///< The view.

  // What lets the list find the visible items by search; both cover this item and all before it.
  float reach = 0;        ///< The farthest end.
  bool isInOrder = true;  ///< No position falls and no size is negative.

  /// The item's place in the viewport, as of the list's last placing of its rows.
  float ShouldPos() const;
  bool JudgeShouldShow(float shouldPos) const;

  /// Takes or gives back a view, as the item's place demands, and places it. True when it has just taken one.
  bool UpdatePos();
  virtual void UpdateAnchoredPosition();
  void UpdateSize() const;
  void SetSelected(bool selected);

  /// Slides `showPos` there; `Update` moves it on, and is false once there is nothing to move.
  void TweenToPos(float to);
  bool Update();

  /// These two take the item out of use: the first gives its view back, the second destroys it.
  void Clear();
  void Destroy();

 private:
  float startPos = 0;
  float endPos = 0;
  double itemTweenStartTime = 0;
  bool isTween = false;
};

/// An item of a `TCircleList`.
class TListCircleDataItem : public TListDataItem {
 public:
  using TListDataItem::TListDataItem;

  void UpdateAnchoredPosition() override;
};

}  // namespace quarn
