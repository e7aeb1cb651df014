#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/held_bytes.h"
#include "engine/reflect/object.h"

namespace quarn {

/// The fields of a form post, in the order in which they were added. Counts its body as held.
class WebForm : public Shared {
 public:
  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  void AddField(std::string_view name, std::string_view value);

  /// The body of the post.
  const std::string& Encoded() const { return encoded; }

 private:
  std::string encoded;
  HeldBytes held;
};

}  // namespace quarn
