#pragma once

#include <array>
#include <cstdint>

namespace quarn {

/// The Pike stream cipher: three lagged Fibonacci generators, clocked by the majority of their carries.
/// It keeps casual eyes off the wire and no more, since the seed travels in the clear.
struct Pike {
  static constexpr int kStateWords = 64;
  static constexpr int kBlockSize = 4096;

  /// One additive generator. Key set-up gives the three their lags; a block for lags changed after that is
  /// generated a step at a time, several times as slowly.
  struct AddiKey {
    uint32_t sd = 0;
    int dis1 = 0;   ///< The long lag.
    int dis2 = 0;   ///< The short lag.
    int index = 0;  ///< Of the newest word.
    int carry = 0;  ///< Of the last addition.
    std::array<uint32_t, kStateWords> buffer{};
  };

  /// One keystream, for one thread at a time.
  struct Ctx {
    uint32_t sd = 0;         ///< The seed, mixed with the setting `pikeConstant`.
    int index = kBlockSize;  ///< How much of the block is used up.
    std::array<AddiKey, 3> addikey;
    std::array<char, kBlockSize> buffer{};
  };

  /// Starts the keystream of a seed from its beginning.
  static void ctx_init(uint32_t sd, Ctx& ctx);

  /// Enciphers or deciphers in place with the next `len` bytes of the keystream.
  static void ctx_encode(Ctx& ctx, char* buffer, int len);
};

}  // namespace quarn
