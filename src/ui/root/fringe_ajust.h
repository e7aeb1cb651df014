#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quarn {

/// A fix-up for one kind of device.
struct FringeConfig {
  std::string equipName;  ///< The device's tag.
  std::string luacmd;     ///< Continues the target into a Lua statement, as in ":SetActive(false)".
};

/// Runs the fix-up that is authored for this device, once, when it is created.
class FringeAjust : public Component {
 public:
  /// The device's tag. It is read from the global "user_equip_type" until there is one, and then stays.
  static inline std::string equip;

  /// The chunk around a fix-up, which stands in for "{0}".
  static constexpr std::string_view luaactionPre =
      "\r\n        local function action_ajust(arg) "
      "\r\n            arg{0} "
      "\r\n        end"
      "\r\n        return action_ajust";

  Ref<Component> target;  ///< Without one, the fix-up is given this component's object.
  std::vector<FringeConfig> configs;

  void OnCreate() override;

 private:
  void Run(const FringeConfig& config);
};

}  // namespace quarn
