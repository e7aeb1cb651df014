#include "src/content/custom_cryptograph.h"

#include "engine/base/error.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "src/core/cryptograph_helper.h"

namespace quarn {

QUARN_DESCRIBE(CustomCryptograph) {
  using Self = CustomCryptograph;
  type.StaticMethod("Encrypt",
                    [](ByteArray& array, std::string_view key) { Self::Encrypt(array.bytes, key); });
  type.StaticMethod("Decrypt",
                    [](ByteArray& array, std::string_view key) { Self::Decrypt(array.bytes, key); });
  type.StaticMethod("Encrypt", &Self::EncryptText);
  type.StaticMethod("Decrypt", &Self::DecryptText);
}

void CustomCryptograph::Encrypt(std::string& bytes, std::string_view key) {
  if (key.empty()) throw Error("the key is empty");
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

std::string CustomCryptograph::EncryptText(std::string text, std::string_view key) {
  Encrypt(text, key);
  return CryptographHelper::Base64ToString(text);
}

std::string CustomCryptograph::DecryptText(std::string_view base64, std::string_view key) {
  std::string text = CryptographHelper::Base64ToBinary(base64);
  Decrypt(text, key);
  return text;
}

}  // namespace quarn
