#pragma once

#include <string>
#include <string_view>

#include "src/core/hasher.h"

namespace quarn {

/// MD5 sums, AES, Base64 and file comparison. Sums are 32 lower-case hexadecimal digits.
struct CryptographHelper {
  /// The hasher that the sums share, which keeps them to the main thread.
  static Hasher& Md5Instance();

  static std::string Md5Bytes(std::string_view inputs);
  static std::string Md5String(std::string_view source) { return Md5Bytes(source); }

  /// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes and the IV 16; any other size, and a
  /// cipher text that does not decrypt, is an error.
  static std::string Encrypt(std::string_view plainBytes, std::string_view key, std::string_view iv);
  static std::string Decrypt(std::string_view encryptedBytes, std::string_view key, std::string_view iv);

  /// Only Base64: the key takes no part.
  static std::string CrypfString(std::string_view source, std::string_view /*key*/) {
    return Base64ToString(source);
  }

  /// Encodes bytes as Base64.
  static std::string Base64ToString(std::string_view src);

  /// White space is skipped; text that is not Base64 is an error.
  static std::string Base64ToBinary(std::string_view src);

  /// False when a file is missing.
  static bool CompareFile(const std::string& a, const std::string& b);
  static bool FileHolds(const std::string& path, std::string_view bytes);

  /// A new SHA-1 hasher.
  static Hasher KeepClass() { return Hasher(Hasher::Algorithm::Sha1); }
};

}  // namespace quarn
