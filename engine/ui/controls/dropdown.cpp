/*
 * Keeps a list of texts and the index of the chosen one, and opens a list of rows to choose from.
 * Show puts a full-canvas cover under the root canvas, copies the template list onto it and has
 * FillList add one toggle per option. A row's toggle calls Choose, which closes the list and then
 * sets the value; a click that reaches the cover only closes it. `popup` refers to the cover's
 * object and is what tells open from closed.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/base/error.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/rect_utility.h"

namespace quarn {

/// Covers the canvas behind an open list, to catch the click that closes it. Dragging scrolls a list that is
/// taller than the canvas.
class DropdownPopup : public Graphic, public IPointerClickHandler, public IDragHandler {
 public:
  static constexpr int kSortingOrder = 30000;

  Ref<Dropdown> dropdown;
  Ref<RectTransform> list;

  static DropdownPopup& Cover(Canvas& root) {
    SceneObject& object = SceneObject::New("Dropdown List");
    object.SetLayer(root.Owner().Layer());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetParent(&root.GetTransform(), false);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({});

    // A canvas of its own lets the cover be sorted by `kSortingOrder` instead of by its place
    // under the root.
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kSortingOrder);
    return object.AddComponent<DropdownPopup>();
  }

  /// Moves the list up, as far as it shows as much of itself as it can.
  void RaiseList(float distance) const {
    // Everything is measured in the cover's space, where the list's anchored position also counts,
    // since the list is a direct child of the cover.
    const Rect& screen = GetRectTransform().GetRect();
    const auto corners = list->WorldCorners();
    const float toBottom = screen.Min().y - GetTransform().InverseTransformPoint(corners[0]).y;
    const float toTop = screen.Max().y - GetTransform().InverseTransformPoint(corners[1]).y;
    // The two distances bring the list's bottom or top level with the screen's, and the move is
    // held between them. On a screen from -300 to 300, a list from -350 to -150 gives 50 and 450,
    // so a distance of 0 becomes 50 and the bottom comes into view. A list from -500 to 200 gives
    // 200 and 100, so 0 becomes 100 and the top lines up.
    const float allowed = Clamp(distance, std::min(toBottom, toTop), std::max(toBottom, toTop));
    list->SetAnchoredPosition(list->AnchoredPosition() + Vector2{0, allowed});
  }

  void OnPointerClick(const PointerEventData& event) override {
    // The release that ends a drag must not close the list that was being scrolled.
    if (dropdown && !event.dragging) dropdown->Hide();
  }

  void OnDrag(const PointerEventData& event) override {
    const RectTransform& rect = GetRectTransform();
    // Both ends of the movement are converted, so the list follows the pointer whatever the scale
    // of the canvas.
    const auto from = ScreenPointToLocalPoint(rect, event.position - event.delta, event.pressEventCamera);
    const auto to = ScreenPointToLocalPoint(rect, event.position, event.pressEventCamera);
    if (list && from && to && list->GetRect().height > rect.GetRect().height) RaiseList(to->y - from->y);
  }

 protected:
  // The cover is a graphic only to be hit by the pointer; it draws nothing.
  void OnPopulateMesh(VertexStream&) override {}
};

QUARN_DESCRIBE(DropdownPopup, Graphic) { type.Internal(); }

QUARN_DESCRIBE(Dropdown, Selectable) {
  // The C++ member has another name because `template` is a keyword.
  type.Field("template", &Dropdown::listTemplate, Authored | Scripts);
  type.Field("itemText", &Dropdown::itemText, Authored | Scripts);
  type.Field("captionText", &Dropdown::captionText, Authored | Scripts);
  type.Property("options", &Dropdown::Options, &Dropdown::SetOptions, Authored | Scripts);
  type.Property("value", &Dropdown::GetValue, &Dropdown::SetValue, Authored | Scripts);
  type.Property("isExpanded", &Dropdown::IsExpanded);
  type.Field("onValueChanged", &Dropdown::onValueChanged, ScriptsRead);
  type.Field("onValueChangedCalls", &Dropdown::onValueChangedCalls, Authored);
  type.Method("AddOptions", &Dropdown::AddOptions);
  type.Method("ClearOptions", &Dropdown::ClearOptions);
  type.Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
  type.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
  type.Method("Show", &Dropdown::Show);
  type.Method("Hide", &Dropdown::Hide);
  DescribePointerHandlers(type);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  // Setting the old value again holds it to the new options: with 4 chosen and three new texts it
  // becomes 2. No event is raised for this.
  SetValueWithoutNotify(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  options.insert(options.end(), texts.begin(), texts.end());
  // The caption changes here only if there were no options before, when it was blank.
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  // The comparison is with the value after clamping: with three options and 2 chosen, SetValue(9)
  // stays at 2 and raises nothing.
  if (value != before) Raise(*this, onValueChangedCalls, onValueChanged, value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = Clamp(index, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() const {
  if (captionText) captionText->SetText(options.empty() ? "" : At(options, value));
}

void Dropdown::Show() {
  const auto* canvas = Owner().GetComponentInParent<Canvas>();
  if (popup || !IsUsable() || !canvas) return;
  const Toggle* row = itemText ? itemText->Owner().GetComponentInParent<Toggle>() : nullptr;
  // The row's parent is tested because FillList puts its rows there, so it has to lie in the
  // copied list. A template that is itself the row fails this. The dropdown may not lie in its own
  // template, or each list would contain another dropdown.
  if (!listTemplate || !row || !row->GetTransform().Parent() ||
      !row->GetTransform().Parent()->IsChildOf(*listTemplate) || GetTransform().IsChildOf(*listTemplate)) {
    throw Error("the dropdown \"{}\" needs a template that holds a toggle with its item text", Name());
  }

  DropdownPopup& cover = DropdownPopup::Cover(canvas->RootCanvas());
  popup = &cover.Owner();
  // The copy starts beside the template, so its size is worked out against the same parent. It is
  // read before the move, because under the cover the same anchors could give another size, and is
  // then set again.
  RectTransform& list = Instantiate(*listTemplate, listTemplate->Parent());
  cover.dropdown = this;
  cover.list = &list;

  // Under the cover, the list is clear of whatever masks the dropdown.
  const Vector2 size = list.GetRect().Size();
  list.SetParent(&cover.GetTransform(), true);
  list.SetSize(0, size.x);
  list.SetSize(1, size.y);
  FillList(list);
  cover.RaiseList(0);
  // The list is switched on only when its rows are complete and it is in place.
  list.Owner().SetActive(true);
}

void Dropdown::Hide() {
  // `popup` is cleared first, so a call to Hide made while the cover is being switched off finds
  // nothing to do.
  if (SceneObject* closing = std::exchange(popup, nullptr)) {
    closing->SetActive(false);
    Destroy(closing);
  }
}

void Dropdown::OnPointerClick(const PointerEventData&) { Show(); }

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the root canvas, not under the dropdown, so it would otherwise stay open.
  Hide();
}

void Dropdown::FillList(RectTransform& list) {
  // Rows are copied from the template's toggle. The toggle in the copied list only marks the place
  // and size of the first row and is switched off.
  Toggle& model = *itemText->Owner().GetComponentInParent<Toggle>();
  const Ref<Toggle> placeholder = list.Owner().GetComponentInChildren<Toggle>(true);
  const RectTransform& place = placeholder->GetRectTransform();
  const float rowHeight = place.GetRect().height;
  // Taken before the list grows, since growing it can move whatever is anchored inside.
  const Vector3 firstRow = place.Position();
  placeholder->Owner().SetActive(false);

  // The list grows downward, whatever its pivot.
  const float growth = rowHeight * (static_cast<float>(options.size()) - 1);
  // The list already has room for one row: with rows 20 high, five options lower its bottom edge
  // by 80. With no options it shrinks by one row.
  list.SetOffsetMin(list.OffsetMin() - Vector2{0, growth});

  for (int i = 0; i < std::ssize(options); ++i) {
    // The text is written into the template's row before it is copied, so each copy carries its
    // own option.
    itemText->SetText(At(options, i));
    Toggle& row = Instantiate(model, place.Parent());
    RectTransform& rect = row.GetRectTransform();
    rect.SetSize(1, rowHeight);
    rect.SetPosition(firstRow);
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vector2{0, rowHeight * static_cast<float>(i)});
    row.SetIsOnWithoutNotify(i == value);
    // Added after the toggle is set, and blind to the toggle's state: a click on the chosen row
    // switches it off, yet still chooses it and closes the list. The reference is checked because
    // the dropdown may be gone by then.
    row.onValueChanged.AddListener([self = Ref(this), i](bool) {
      if (self) self->Choose(i);
    });
    row.Owner().SetActive(true);
  }
}

void Dropdown::Choose(int index) {
  // Closing first means that listeners of the value find the list shut and may open it again.
  Hide();
  SetValue(index);
}

}  // namespace quarn
