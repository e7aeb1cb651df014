#include "src/net/pike.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/assets/settings.h"
#include "src/net/wire.h"

namespace quarn {
namespace {

constexpr int kIndexMask = Pike::kStateWords - 1;
constexpr int kBlockWords = Pike::kBlockSize / sizeof(uint32_t);

/// One step of the shift register that spreads a seed over a generator's state.
uint32_t Linearity(uint32_t code) {
  constexpr uint32_t kTaps = 0x8000'0057;
  return (code >> 1) | (static_cast<uint32_t>(std::popcount(code & kTaps)) << 31);
}

/// The long and short lags of each generator.
struct Lags {
  int longLag;
  int shortLag;
};
constexpr std::array<Lags, 3> kLags{{{55, 24}, {57, 7}, {58, 19}}};

Pike::AddiKey MakeGenerator(uint32_t seed, Lags lags) {
  Pike::AddiKey generator{
      .sd = Linearity(seed), .dis1 = lags.longLag, .dis2 = lags.shortLag, .index = kIndexMask};
  uint32_t code = generator.sd;
  for (uint32_t& word : generator.buffer) {
    for (int bit = 0; bit < 32; ++bit) code = Linearity(code);
    word = code;
  }
  return generator;
}

constexpr size_t kLanes = 4;
using Lanes = uint32_t __attribute__((vector_size(kLanes * sizeof(uint32_t))));

/// Bit n is set when lane n of the sum overflowed.
uint32_t CarryMask(Lanes sum, Lanes addend) {
  const Lanes carried = sum < addend;
#if defined(__SSE2__)
  return _mm_movemask_ps(reinterpret_cast<__m128>(carried));
#else
  const Lanes bits = carried & Lanes{1, 2, 4, 8};
  return bits[0] | bits[1] | bits[2] | bits[3];
#endif
}

/// A generator's words for one block, laid out in a line. They do not depend on when the generator is
/// clocked, so all that it might need are summed ahead, and clocking is a step along the line.
template <Lags kLag>
class GeneratorRun {
 public:
  explicit GeneratorRun(Pike::AddiKey& generator) : generator(generator) {
    const auto oldest = generator.buffer.begin() + ((generator.index + 1) & kIndexMask);
    std::ranges::rotate_copy(generator.buffer, oldest, words.begin());
    SumAhead(static_cast<uint64_t>(generator.carry & 1) << kStart);
  }

  /// The carries from `place` on, one a bit, the carry at `place` in bit 0. Only the lowest `kCarriesAhead`
  /// bits count.
  uint64_t CarriesFrom(size_t place) const {
    return FromBytes<uint64_t>(reinterpret_cast<const char*>(carries.data()) + place / 8) >> (place % 8);
  }

  /// Leaves the generator as it is after being clocked up to `place`.
  void StopAt(size_t place) {
    generator.index = (generator.index + static_cast<int>(place - kStart)) & kIndexMask;
    generator.carry = static_cast<int>(CarriesFrom(place) & 1);
    for (int age = 0; age < Pike::kStateWords; ++age) {
      generator.buffer[(generator.index - age) & kIndexMask] = words[place - age];
    }
  }

  /// The place of the newest word before the block.
  static constexpr size_t kStart = Pike::kStateWords - 1;
  static constexpr size_t kCarriesAhead = 56;

  std::array<uint32_t, Pike::kStateWords + kBlockWords> words;

 private:
  static constexpr size_t kWordBits = 64;
  static constexpr size_t kCarryWords = (Pike::kStateWords + kBlockWords) / kWordBits + 1;
  static_assert(kStart + 1 == kWordBits && kBlockWords % kWordBits == 0);
  static_assert(kLag.shortLag >= static_cast<int>(kLanes) && kLag.longLag <= Pike::kStateWords,
                "a group of words is summed at once from words before it");

  void SumAhead(uint64_t carriesBefore) {
    // The two groups before the one being summed, which the shortest lags need at once.
    Lanes earlier = Group(kStart + 1 - 2 * kLanes);
    Lanes latest = Group(kStart + 1 - kLanes);
    std::array<uint64_t, kCarryWords> bits{carriesBefore};
    for (size_t bitWord = 1; bitWord < bits.size() - 1; ++bitWord) {
      uint64_t collected = 0;
      for (size_t lane = 0; lane < kWordBits; lane += kLanes) {
        const size_t place = bitWord * kWordBits + lane;
        const Lanes addend = Back<kLag.longLag>(place, earlier, latest);
        const Lanes sum = addend + Back<kLag.shortLag>(place, earlier, latest);
        std::memcpy(&words[place], &sum, sizeof sum);
        collected |= uint64_t{CarryMask(sum, addend)} << lane;
        earlier = latest;
        latest = sum;
      }
      bits[bitWord] = collected;
    }
    std::memcpy(carries.data(), bits.data(), sizeof bits);
  }

  /// The `kLanes` words from `kDistance` words before `place`, which starts a group. The two newest groups
  /// are taken from registers: read back from memory across the two writes, they would wait until both
  /// reach the cache.
  template <int kDistance>
  Lanes Back(size_t place, Lanes earlier, Lanes latest) const {
    if constexpr (kDistance == kLanes) {
      return latest;
    } else if constexpr (kDistance < 2 * kLanes) {
      constexpr size_t kOffset = 2 * kLanes - kDistance;
      return __builtin_shufflevector(earlier, latest, kOffset, kOffset + 1, kOffset + 2, kOffset + 3);
    } else {
      return Group(place - kDistance);
    }
  }

  Lanes Group(size_t place) const {
    Lanes group;
    std::memcpy(&group, &words[place], sizeof group);
    return group;
  }

  /// One a bit, with room to read a whole word from any place.
  std::array<uint8_t, kCarryWords * sizeof(uint64_t)> carries;
  Pike::AddiKey& generator;
};

/// Generates a block for the lags that key set-up gives, which are fixed in the code of the runs.
void GenerateBlockFast(Pike::Ctx& ctx) {
  GeneratorRun<kLags[0]> a(ctx.addikey[0]);
  GeneratorRun<kLags[1]> b(ctx.addikey[1]);
  GeneratorRun<kLags[2]> c(ctx.addikey[2]);
  size_t i = decltype(a)::kStart;
  size_t j = i;
  size_t k = i;
  // The carries are read from registers, refilled now and then, since a load each step would hold up the
  // next: the steps follow one another, each waiting for the one before.
  constexpr int kStepsPerFill = 32;
  static_assert(kStepsPerFill < decltype(a)::kCarriesAhead && kBlockWords % kStepsPerFill == 0);
  for (int fill = 0; fill < kBlockWords; fill += kStepsPerFill) {
    uint64_t carryA = a.CarriesFrom(i);
    uint64_t carryB = b.CarriesFrom(j);
    uint64_t carryC = c.CarriesFrom(k);
    for (int step = fill; step < fill + kStepsPerFill; ++step) {
      // A generator rests when its carry differs from both of the others.
      const uint64_t ab = carryA ^ carryB;
      const uint64_t ac = carryA ^ carryC;
      const uint64_t bc = carryB ^ carryC;
      const uint64_t clockA = ~(ab & ac) & 1;
      const uint64_t clockB = ~(ab & bc) & 1;
      const uint64_t clockC = ~(ac & bc) & 1;
      i += clockA;
      j += clockB;
      k += clockC;
      carryA >>= clockA;
      carryB >>= clockB;
      carryC >>= clockC;
      const uint32_t word = a.words[i] ^ b.words[j] ^ c.words[k];
      std::memcpy(&ctx.buffer[step * sizeof word], &word, sizeof word);
    }
  }
  a.StopAt(i);
  b.StopAt(j);
  c.StopAt(k);
  ctx.index = 0;
}

/// One step of a generator, with whatever lags its record holds.
void Clock(Pike::AddiKey& generator) {
  const uint32_t i = (static_cast<uint32_t>(generator.index) + 1) & kIndexMask;
  const uint32_t addend = generator.buffer[(i - static_cast<uint32_t>(generator.dis1)) & kIndexMask];
  const uint32_t sum = addend + generator.buffer[(i - static_cast<uint32_t>(generator.dis2)) & kIndexMask];
  generator.index = static_cast<int>(i);
  generator.buffer[i] = sum;
  generator.carry = sum < addend;
}

/// Generates a block one step at a time, for generators whose lags have been changed after key set-up.
void GenerateBlockStepwise(Pike::Ctx& ctx) {
  for (int step = 0; step < kBlockWords; ++step) {
    int carries = 0;
    for (const Pike::AddiKey& generator : ctx.addikey) carries += generator.carry & 1;
    const int majority = carries >= 2;
    uint32_t word = 0;
    for (Pike::AddiKey& generator : ctx.addikey) {
      if ((generator.carry & 1) == majority) Clock(generator);
      word ^= generator.buffer[generator.index & kIndexMask];
    }
    std::memcpy(&ctx.buffer[step * sizeof word], &word, sizeof word);
  }
  ctx.index = 0;
}

void GenerateBlock(Pike::Ctx& ctx) {
  for (size_t n = 0; n < kLags.size(); ++n) {
    const Pike::AddiKey& generator = ctx.addikey[n];
    if (generator.dis1 != kLags[n].longLag || generator.dis2 != kLags[n].shortLag) {
      return GenerateBlockStepwise(ctx);
    }
  }
  GenerateBlockFast(ctx);
}

void XorInto(char* bytes, const char* key, size_t count) {
  size_t done = 0;
  for (; done + sizeof(uint64_t) <= count; done += sizeof(uint64_t)) {
    const uint64_t word = FromBytes<uint64_t>(bytes + done) ^ FromBytes<uint64_t>(key + done);
    std::memcpy(bytes + done, &word, sizeof word);
  }
  for (; done < count; ++done) bytes[done] ^= key[done];
}

}  // namespace

void Pike::ctx_init(uint32_t sd, Ctx& ctx) {
  const uint32_t mixed = sd ^ Settings::Current().pikeConstant;
  const uint32_t bitsSwapped = ((mixed << 1) & 0xAAAA'AAAA) | ((mixed >> 1) & 0x5555'5555);
  const uint32_t nibblesSwapped = ((mixed << 4) & 0xF0F0'F0F0) | ((mixed >> 4) & 0x0F0F'0F0F);
  ctx.sd = mixed;
  ctx.addikey = {MakeGenerator(mixed, kLags[0]), MakeGenerator(bitsSwapped, kLags[1]),
                 MakeGenerator(~nibblesSwapped, kLags[2])};
  ctx.index = kBlockSize;
}

void Pike::ctx_encode(Ctx& ctx, char* buffer, int len) {
  if (!buffer) return;
  while (len > 0) {
    if (ctx.index >= kBlockSize) GenerateBlock(ctx);
    const int count = std::min(len, kBlockSize - ctx.index);
    XorInto(buffer, &ctx.buffer[ctx.index], count);
    ctx.index += count;
    buffer += count;
    len -= count;
  }
}

}  // namespace quarn
