#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/object.h"

namespace quarn {

/// The fields of a form post, in the order in which they were added.
class WebForm : public Shared {
 public:
  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  void AddField(std::string_view name, std::string_view value);

  /// The body of the post.
  const std::string& Encoded() const { return encoded; }

 private:
  std::string encoded;
};

}  // namespace quarn
