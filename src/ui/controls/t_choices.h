#pragma once

#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"

namespace quarn {

/// The toolkit's toggle, which lets go of the scripts' listeners when it is destroyed.
class TToggle : public Toggle {
 public:
  void OnDestroy() override { onValueChanged.RemoveAllListeners(); }
};

/// The toolkit's dropdown.
class TDropdown : public Dropdown {};

}  // namespace quarn
