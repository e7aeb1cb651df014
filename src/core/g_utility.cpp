#include "src/core/g_utility.h"

#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "src/core/cryptograph_helper.h"

namespace quarn {

QUARN_DESCRIBE(GUtility) {
  type.StaticMethod("HashString", &GUtility::HashString);
  type.StaticMethod("Md5Sum", &GUtility::Md5Sum);
}

int GUtility::HashString(std::string_view str) {
  constexpr uint32_t kOffsetBasis = 0x811C9DC5;
  constexpr uint32_t kPrime = 16777619;
  uint32_t hash = kOffsetBasis;
  for (char16_t unit : ToUtf16(str)) hash = (hash ^ unit) * kPrime;
  return static_cast<int>(hash & 0x7FFFFFFF);
}

std::string GUtility::Md5Sum(std::string_view input) {
  std::string ascii;
  for (char16_t unit : ToUtf16(input)) {
    if (!IsLowSurrogate(unit)) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return CryptographHelper::Md5Bytes(ascii);
}

}  // namespace quarn
