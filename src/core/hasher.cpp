#include "src/core/hasher.h"

#include <openssl/evp.h>

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace quarn {

Hasher::Hasher(Algorithm algorithm) : context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
  if (!context ||
      !EVP_DigestInit_ex(context.get(), algorithm == Algorithm::Md5 ? EVP_md5() : EVP_sha1(), nullptr)) {
    throw Error("the hash algorithm is not available");
  }
}

void Hasher::Add(std::string_view bytes) { EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()); }

std::string Hasher::Finish() {
  unsigned char sum[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_DigestFinal_ex(context.get(), sum, &size);
  EVP_DigestInit_ex(context.get(), nullptr, nullptr);
  return ToHex({reinterpret_cast<const char*>(sum), size});
}

}  // namespace quarn
