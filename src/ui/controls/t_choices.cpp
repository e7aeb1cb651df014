/*
 * Registers the toggle and the dropdown with no added members.
 */
#include "src/ui/controls/t_choices.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TToggle, Toggle) {}
QUARN_DESCRIBE(TDropdown, Dropdown) {}

}  // namespace quarn
