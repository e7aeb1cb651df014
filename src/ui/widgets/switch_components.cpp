/*
 * Holds two small controls, a switch with two states and a page turner, that report to scripts
 * through callbacks. Both attach their click listeners at creation and send clicks through the
 * same setter that scripts use, so the look, the stored state and the callback stay in step. The
 * page turner brings each requested page into range before it shows and reports it.
 */
#include "src/ui/widgets/switch_components.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "src/ui/text/t_text.h"
#include "src/ui/text/t_text_style_manager.h"

namespace quarn {

QUARN_DESCRIBE(SwitchOpenComponent, QuarnComponent) {
  using Self = SwitchOpenComponent;
  type.Field("switchButton", &Self::switchButton, Authored | Scripts);
  type.Field("selectTextStyle", &Self::selectTextStyle, Authored | Scripts);
  type.Field("unselectTextStyle", &Self::unselectTextStyle, Authored | Scripts);
  type.Field("selectText", &Self::selectText, Authored | Scripts);
  type.Field("unselectText", &Self::unselectText, Authored | Scripts);
  type.Field("isSelected", &Self::isSelected, Authored | Scripts);
  type.Field("onSelectChanged", &Self::onSelectChanged, ScriptsWrite);
  type.Method("setSelected", &Self::SetSelected);
}

QUARN_DESCRIBE(SwitchPageComponent, QuarnComponent) {
  using Self = SwitchPageComponent;
  type.Field("onPageSwitch", &Self::onPageSwitch, ScriptsWrite);
  type.Field("txtPageNum", &Self::txtPageNum, Authored | Scripts);
  type.Field("btnPrePage", &Self::btnPrePage, Authored | Scripts);
  type.Field("btnNextPage", &Self::btnNextPage, Authored | Scripts);
  type.Field("btnFirstPage", &Self::btnFirstPage, Authored | Scripts);
  type.Field("btnLastPage", &Self::btnLastPage, Authored | Scripts);
  type.Field("maxGap", &Self::maxGap, Authored | Scripts);
  type.Field("unLimit", &Self::unLimit, Authored | Scripts);
  type.Property("totalPage", &Self::TotalPage, &Self::SetTotalPage, Scripts);
  type.Property("currentPage", &Self::CurrentPage, &Self::SetCurrentPage, Scripts);
}

void SwitchOpenComponent::SetSelected(bool on) {
  switchButton->GetTransform().SetLocalScale({on ? 1.0f : -1.0f, 1, 1});
  // Each label swaps roles with the state: switched on, selectText has the selected style;
  // switched off, unselectText has it.
  TTextStyleManager::SetStyle(selectTextStyle, on ? selectText : unselectText);
  TTextStyleManager::SetStyle(unselectTextStyle, on ? unselectText : selectText);
  // Stored before the callback, so a listener that reads isSelected finds the new state.
  isSelected = on;
  onSelectChanged(on);
}

void SwitchOpenComponent::OnCreate() {
  if (!switchButton) return;
  switchButton->onClick.AddListener([self = Ref(this)] {
    if (self) self->SetSelected(!self->isSelected);
  });
}

void SwitchPageComponent::SetTotalPage(int total) {
  totalPage = total;
  // Setting the page again fits it to the new total: page 8 of a total cut to 5 becomes page 5.
  // The listener is told even if the page stays the same.
  SetCurrentPage(currentPage);
}

void SwitchPageComponent::SetCurrentPage(int64_t page) {
  // At least one page exists, even for a total of 0, which keeps the lower bound of the clamp from
  // passing the upper one.
  totalPage = std::max(1, TotalPage());
  currentPage = static_cast<int>(Clamp<int64_t>(page, 1, totalPage));
  if (txtPageNum)
    txtPageNum->SetText(unLimit ? std::to_string(currentPage) : fmt::format("{}/{}", currentPage, totalPage));
  onPageSwitch(currentPage);
}

void SwitchPageComponent::OnCreate() {
  const auto wire = [this](Button* button, int64_t direction, bool leaps) {
    if (!button) return;
    button->onClick.AddListener([self = Ref(this), direction, leaps] {
      // The direction is 64 bits wide, so the sum cannot overflow near INT32_MAX, and the setter
      // then clamps it. From page 3, a leap back of 10000 gives -9997 and ends on page 1.
      if (self) self->SetCurrentPage(self->currentPage + direction * (leaps ? self->maxGap : 1));
    });
  };
  wire(btnPrePage, -1, false);
  wire(btnNextPage, 1, false);
  wire(btnFirstPage, -1, true);
  wire(btnLastPage, 1, true);
  // Fills in the text and reports page 1 before any click.
  SetCurrentPage(1);
}

}  // namespace quarn
