#pragma once

#include "engine/ui/controls/selectable.h"

namespace quarn {

/// A control that reports clicks.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  std::vector<AuthoredCall> onClickCalls;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace quarn
