#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace quarn {

/// Remembers the ids of shader properties by their names. Main thread only.
class ShaderNameIDCache : public Component {
 public:
  static int GetID(std::string_view key);

 private:
  static std::map<std::string, int, std::less<>>& Map();
};

}  // namespace quarn
