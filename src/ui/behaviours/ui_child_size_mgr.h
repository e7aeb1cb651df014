#pragma once

#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/rect_offset.h"

namespace quarn {

/// Keeps other rectangles at the size of its own plus padding, as for a background that fits a label.
class UIChildSizeMgr : public Component {
 public:
  struct FollowItem {
    Ref<RectTransform> follower;
    RectOffset padding;
    bool followWidth = true;
    bool followHeight = true;

    /// Sizes the follower after `trans`, keeping its anchors.
    void SetSize(const RectTransform* trans) const;
  };

  std::vector<FollowItem> follows;
  bool bChange = true;  ///< An update is due.

  /// Carries out an update that is due.
  void ResetSize();

  void OnCreate() override { Follow(); }
  void OnEnable() override { Follow(); }
  void OnRectChanged() override { Follow(); }

 private:
  void Follow();

  bool isResizing = false;
};

}  // namespace quarn
