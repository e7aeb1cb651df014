#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// Lets code follow the size of a layout.
class OnRectTransformDimensionsChangeDispatcher : public Component {
 public:
  Callback<void()> onChange;

  void OnRectChanged() override { onChange(); }
};

}  // namespace quarn
