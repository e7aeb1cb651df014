/*
 * Builds a form post's body as one string, encoding each name and value before joining them.
 */
#include "engine/web/web_form.h"

#include <fmt/core.h>

#include "engine/reflect/describe.h"

namespace quarn {
namespace {

std::string PercentEncoded(std::string_view text) {
  constexpr std::string_view kUnreserved =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string encoded;
  for (const char c : text) {
    if (kUnreserved.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      // Works byte by byte, so a character of several UTF-8 bytes becomes several escapes.
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

}  // namespace

QUARN_DESCRIBE(WebForm) {
  type.Constructor<>();
  type.Method("AddField", &WebForm::AddField);
  type.Method("AddField", [](WebForm& self, std::string_view name, int64_t value) {
    self.AddField(name, std::to_string(value));
  });
}

void WebForm::AddField(std::string_view name, std::string_view value) {
  // Encoding first keeps a "&" or "=" inside a value from reading as a separator: "a b" with "c&d"
  // gives "a%20b=c%26d".
  encoded += fmt::format("{}{}={}", encoded.empty() ? "" : "&", PercentEncoded(name), PercentEncoded(value));
  held.Set(HeldBytes::OnHeap(encoded));
}

}  // namespace quarn
