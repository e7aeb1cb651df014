#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/device/android_bridge.h"

namespace quarn {

using AndroidClasses = std::map<std::string_view, std::shared_ptr<AndroidClass>>;

/// Stand-ins for the game's own Android classes and for the publisher SDK's, by their names.
AndroidClasses MakeDesktopClasses();

}  // namespace quarn
