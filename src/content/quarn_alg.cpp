#include "src/content/quarn_alg.h"

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(QuarnALG) {
  type.StaticMethod("EncodeHexString", &QuarnALG::EncodeHexString);
  type.StaticMethod("DecodeHexString", &QuarnALG::DecodeHexString);
}

std::string QuarnALG::EncodeHexString(std::string_view s) {
  std::string hex;
  for (const unsigned unit : ToUtf16(s)) hex += fmt::format("{:02x}", unit);
  return hex;
}

std::string QuarnALG::DecodeHexString(std::string_view s) {
  std::u16string units;
  for (size_t i = 0; i < s.size(); i += 2) {
    const std::string_view pair = s.substr(i, 2);
    const std::optional<uint8_t> code = ParseNumber<uint8_t>(pair, 16);
    if (pair.size() < 2 || !code) throw Error("\"{}\" is not a pair of hexadecimal digits", pair);
    units += *code;
  }
  return ToUtf8(units);
}

}  // namespace quarn
