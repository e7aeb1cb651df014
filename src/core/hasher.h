#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace quarn {

/// Sums bytes that come piece by piece.
class Hasher {
 public:
  enum class Algorithm { Md5, Sha1 };

  explicit Hasher(Algorithm algorithm);

  void Add(std::string_view bytes);

  /// The sum in lower-case hexadecimal. The hasher then starts afresh.
  std::string Finish();

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
};

}  // namespace quarn
