#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "src/ui/text/t_text.h"

namespace quarn {

/// One tab of a `TabGroup`, beside its `TButton`.
class TabBtn : public Component {
 public:
  Ref<SceneObject> selectState;
  Ref<SceneObject> unSelectState;
  Ref<TText> targetText;

  /// Text presets for `targetText`.
  int selectStyle = 0;
  int unSelectStyle = 0;
  int selectColor = 0;
  int unSelectColor = 0;

  /// A selected tab cannot be clicked.
  void SetSelect(bool on);
};

/// Makes radio tabs of its active children. Tabs are counted from 1.
class TabGroup : public Component {
 public:
  Callback<void(int)> onTabBtn;

  /// Asked before a clicked tab is selected; false refuses it.
  Callback<bool(int)> preCheckEvent;

  /// Takes the children that are active now as the tabs, and their buttons' clicks from whoever had them. One
  /// without a `TabBtn` and a `TButton` is an error.
  void Init();

  /// Setting it raises `onTabBtn`, unless it is beyond the children, active or not, which is ignored.
  int CurIdx() const { return index; }
  void SetCurIdx(int tab);

  /// Selects silently, whatever the number.
  void ShowItem(int tab);

  TabBtn* GetTabBtn(int tab) const;

  void OnCreate() override { Init(); }

 private:
  void OnTabClick(int tab);

  std::vector<Ref<TabBtn>> childRefs;
  int index = 1;
};

}  // namespace quarn
