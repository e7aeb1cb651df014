#pragma once

#include <cstdint>

#include "engine/reflect/callback.h"
#include "src/ui/core/refer_game_objects.h"

namespace quarn {

class Button;
class Text;
class TText;

/// A two-state switch: a click mirrors the knob and swaps the styles of its two labels.
class SwitchOpenComponent : public QuarnComponent {
 public:
  Ref<Button> switchButton;
  int selectTextStyle = 0;  ///< Numbers of style presets.
  int unselectTextStyle = 0;
  Ref<TText> selectText;
  Ref<TText> unselectText;
  bool isSelected = true;  ///< Writing it changes no look.
  Callback<void(bool)> onSelectChanged;

  void SetSelected(bool on);

 private:
  void OnCreate() override;
};

/// Turns pages, which count from 1, with up to four buttons.
class SwitchPageComponent : public QuarnComponent {
 public:
  Callback<void(int page)> onPageSwitch;  ///< Whenever a page is set, changed or not.
  Ref<Text> txtPageNum;
  Ref<Button> btnPrePage;
  Ref<Button> btnNextPage;
  Ref<Button> btnFirstPage;
  Ref<Button> btnLastPage;
  int maxGap = 10000;    ///< How many pages the last two buttons turn.
  bool unLimit = false;  ///< There is no last page.

  int TotalPage() const { return unLimit ? INT32_MAX : totalPage; }
  void SetTotalPage(int total);

  int CurrentPage() const { return currentPage; }

  /// Held to the pages that there are.
  void SetCurrentPage(int64_t page);

 private:
  void OnCreate() override;

  int totalPage = 0;
  int currentPage = -1;
};

}  // namespace quarn
