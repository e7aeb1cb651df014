#include "src/core/cryptograph_helper.h"

#include <openssl/evp.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr size_t kAesBlockBytes = 16;

const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

const EVP_CIPHER* AesForKey(std::string_view key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  if (key.size() == 32) return EVP_aes_256_cbc();
  throw Error("an AES key has 16, 24 or 32 bytes, not {}", key.size());
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
  const EVP_CIPHER* cipher = AesForKey(key);
  if (iv.size() != kAesBlockBytes) throw Error("an AES IV has 16 bytes, not {}", iv.size());

  const std::unique_ptr<EVP_CIPHER_CTX, FreeWith<EVP_CIPHER_CTX_free>> context(EVP_CIPHER_CTX_new());
  std::string output(input.size() + kAesBlockBytes, '\0');
  int body = 0;
  int tail = 0;
  if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), In(iv), encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    throw Error("the cipher text has a wrong length or padding");
  }
  output.resize(body + tail);
  return output;
}

using Path = std::optional<std::string>;

}  // namespace

QUARN_DESCRIBE(CryptographHelper) {
  using Self = CryptographHelper;
  using Bytes = const ByteArray&;
  type.StaticMethod("Md5String", &Self::Md5String);
  for (const char* name : {"Md5Bytes", "Md5BytesTo32"}) {
    type.StaticMethod(name, [](Bytes inputs) { return Self::Md5Bytes(inputs.bytes); });
  }
  type.StaticMethod("Encrypt", [](Bytes plain, Bytes key, Bytes iv) {
    return ByteArray(Self::Encrypt(plain.bytes, key.bytes, iv.bytes));
  });
  type.StaticMethod("Decrypt", [](Bytes encrypted, Bytes key, Bytes iv) {
    return ByteArray(Self::Decrypt(encrypted.bytes, key.bytes, iv.bytes));
  });
  type.StaticMethod("CrypfString", &Self::CrypfString);
  type.StaticMethod("Base64ToString", [](Bytes src) { return Self::Base64ToString(src.bytes); });
  type.StaticMethod("Base64ToBinary",
                    [](std::string_view src) { return ByteArray(Self::Base64ToBinary(src)); });
  type.StaticMethod("CompareFile", [](Path a, Path b) { return a && b && Self::CompareFile(*a, *b); });
  type.StaticMethod("CompareFile", [](Bytes a, Path b) { return b && Self::FileHolds(*b, a.bytes); });
}

Hasher& CryptographHelper::Md5Instance() {
  static Hasher md5(Hasher::Algorithm::Md5);
  return md5;
}

std::string CryptographHelper::Md5Bytes(std::string_view inputs) {
  Md5Instance().Add(inputs);
  return Md5Instance().Finish();
}

std::string CryptographHelper::Encrypt(std::string_view plainBytes, std::string_view key,
                                       std::string_view iv) {
  return RunAes(plainBytes, key, iv, true);
}

std::string CryptographHelper::Decrypt(std::string_view encryptedBytes, std::string_view key,
                                       std::string_view iv) {
  return RunAes(encryptedBytes, key, iv, false);
}

std::string CryptographHelper::Base64ToString(std::string_view src) {
  std::string text((src.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(src), static_cast<int>(src.size())));
  return text;
}

std::string CryptographHelper::Base64ToBinary(std::string_view src) {
  std::string text(src);
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

  // The library takes padding for zeros wherever it stands, so its place is checked here.
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string bytes(text.size(), '\0');
  const int count = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
  if (text.size() % 4 != 0 || count != static_cast<int>(text.size() / 4 * 3) ||
      text.find('=') < text.size() - padding) {
    throw Error("the text is not Base64");
  }
  bytes.resize(count - padding);
  return bytes;
}

bool CryptographHelper::CompareFile(const std::string& a, const std::string& b) {
  return FileExists(a) && FileExists(b) && FileHolds(b, ReadFile(a));
}

bool CryptographHelper::FileHolds(const std::string& path, std::string_view bytes) {
  return FileExists(path) && File(path, File::Mode::Read).Size() == bytes.size() && ReadFile(path) == bytes;
}

}  // namespace quarn
