/*
 * Numbers the active children from 1 and shows the chosen one as selected. A click goes through
 * `OnTabClick`, where `preCheckEvent` may refuse it, to `SetCurIdx`, which has `ShowItem` update
 * the tabs and then raises `onTabBtn`. `Init` must run again after children are added or switched
 * on or off, since `childRefs` holds the set that it found.
 */
#include "src/ui/controls/tab_group.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "src/ui/controls/t_button.h"
#include "src/ui/text/t_text_style_manager.h"

namespace quarn {

QUARN_DESCRIBE(TabBtn, Component) {
  type.Internal();
  type.Field("selectState", &TabBtn::selectState, Authored);
  type.Field("unSelectState", &TabBtn::unSelectState, Authored);
  type.Field("targetText", &TabBtn::targetText, Authored);
  type.Field("selectStyle", &TabBtn::selectStyle, Authored);
  type.Field("unSelectStyle", &TabBtn::unSelectStyle, Authored);
  type.Field("selectColor", &TabBtn::selectColor, Authored);
  type.Field("unSelectColor", &TabBtn::unSelectColor, Authored);
}

QUARN_DESCRIBE(TabGroup, Component) {
  type.Field("onTabBtn", &TabGroup::onTabBtn, ScriptsWrite);
  type.Field("preCheckEvent", &TabGroup::preCheckEvent, ScriptsWrite);
  type.Property("curIdx", &TabGroup::CurIdx, &TabGroup::SetCurIdx, Scripts);
  type.Method("Init", &TabGroup::Init);
  type.Method("ShowItem", &TabGroup::ShowItem);
  type.Method("GetTabBtn", &TabGroup::GetTabBtn);
}

void TabBtn::SetSelect(bool on) {
  if (selectState) selectState->SetActive(on);
  if (unSelectState) unSelectState->SetActive(!on);
  if (auto* button = Owner().GetComponent<TButton>()) button->SetEnabled(!on);
  if (!targetText) return;
  TTextStyleManager::SetStyle(on ? selectStyle : unSelectStyle, targetText);
  TTextStyleManager::SetColor(on ? selectColor : unSelectColor, targetText);
}

void TabGroup::Init() {
  childRefs.clear();
  for (const Transform* child : GetTransform().Children()) {
    // Skipped children get no number: with A, an inactive B and C, C is tab 2.
    if (!child->Owner().IsActiveSelf()) continue;
    auto* tab = child->Owner().GetComponent<TabBtn>();
    auto* button = child->Owner().GetComponent<TButton>();
    if (!tab || !button) throw Error("the tab \"{}\" needs a TabBtn and a TButton", child->Name());

    childRefs.emplace_back(tab);
    button->onClick.RemoveAllListeners();
    // The size is read after the append, so it is this tab's own number. The `Ref` lets a click
    // that comes after the group's destruction be ignored.
    button->onClick.AddListener([self = Ref(this), number = static_cast<int>(childRefs.size())] {
      if (self) self->OnTabClick(number);
    });
  }
}

void TabGroup::SetCurIdx(int tab) {
  if (tab < 1 || tab > GetTransform().ChildCount()) return;
  ShowItem(tab);
  onTabBtn(tab);
}

void TabGroup::ShowItem(int tab) {
  index = tab;
  int number = 0;
  // Walks a copy, because switching objects can run code that calls `Init` again. Comparing with
  // the member rather than the argument lets a nested `ShowItem` decide the remaining tabs.
  for (const Ref<TabBtn> child : std::vector(childRefs)) {
    ++number;
    if (child) child->SetSelect(number == index);
  }
}

TabBtn* TabGroup::GetTabBtn(int tab) const {
  if (tab < 1 || tab > std::ssize(childRefs))
    throw Error("there is no tab {} among {}", tab, childRefs.size());
  return childRefs[tab - 1];
}

void TabGroup::OnTabClick(int tab) {
  // An unset `preCheckEvent` lets the click through.
  if (!preCheckEvent || preCheckEvent(tab)) SetCurIdx(tab);
}

}  // namespace quarn
