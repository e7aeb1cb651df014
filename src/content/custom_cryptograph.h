#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// The repeating-key XOR that scrambles script files. It obscures; it does not protect. An empty key is an
/// error.
struct CustomCryptograph {
  /// In place.
  static void Encrypt(std::string& bytes, std::string_view key);
  static void Decrypt(std::string& bytes, std::string_view key) { Encrypt(bytes, key); }

  /// From a text to Base64, and back.
  static std::string EncryptText(std::string text, std::string_view key);
  static std::string DecryptText(std::string_view base64, std::string_view key);
};

/// The place where script bytes would be unpacked after unscrambling. Scripts are not packed.
struct LuaZipHelper {
  static std::string UnZipOneFile(std::string input) { return input; }
  static bool ZipFile(std::string_view /*fileToZip*/, std::string_view /*zipedFile*/) { return false; }
};

}  // namespace quarn
