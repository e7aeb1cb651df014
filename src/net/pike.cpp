#include "src/net/pike.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

Pike::AddiKey MakeGenerator(uint32_t seed, int longLag, int shortLag) {
  Pike::AddiKey generator{.sd = Linearity(seed), .dis1 = longLag, .dis2 = shortLag, .index = kIndexMask};
  uint32_t code = generator.sd;
  for (uint32_t& word : generator.buffer) {
    for (int bit = 0; bit < 32; ++bit) code = Linearity(code);
    word = code;
  }
  return generator;
}

/// A generator's words for one block, laid out in a line. They do not depend on when the generator is
/// clocked, so all that it might need are summed ahead, and clocking is a step along the line, without a
/// branch.
class GeneratorRun {
 public:
  explicit GeneratorRun(Pike::AddiKey& generator) : generator(generator) {
    const auto oldest = generator.buffer.begin() + ((generator.index + 1) & kIndexMask);
    std::ranges::rotate_copy(generator.buffer, oldest, words.begin());
    carries[kStart] = generator.carry;
    const size_t longLag = generator.dis1;
    const size_t shortLag = generator.dis2;
    for (size_t i = kStart + 1; i < words.size(); ++i) {
      const uint32_t addend = words[i - longLag];
      words[i] = addend + words[i - shortLag];
      carries[i] = words[i] < addend;
    }
  }

  /// Leaves the generator as it is after being clocked up to `place`.
  void StopAt(size_t place) {
    generator.index = (generator.index + static_cast<int>(place - kStart)) & kIndexMask;
    generator.carry = static_cast<int>(carries[place]);
    for (int age = 0; age < Pike::kStateWords; ++age) {
      generator.buffer[(generator.index - age) & kIndexMask] = words[place - age];
    }
  }

  /// The place of the newest word before the block.
  static constexpr size_t kStart = Pike::kStateWords - 1;

  std::array<uint32_t, Pike::kStateWords + kBlockWords> words;
  std::array<uint32_t, Pike::kStateWords + kBlockWords> carries;

 private:
  Pike::AddiKey& generator;
};

void GenerateBlock(Pike::Ctx& ctx) {
  GeneratorRun a(ctx.addikey[0]);
  GeneratorRun b(ctx.addikey[1]);
  GeneratorRun c(ctx.addikey[2]);
  size_t i = GeneratorRun::kStart;
  size_t j = i;
  size_t k = i;
  for (int step = 0; step < kBlockWords; ++step) {
    // A generator rests when its carry differs from both of the others.
    const uint32_t ab = a.carries[i] ^ b.carries[j];
    const uint32_t ac = a.carries[i] ^ c.carries[k];
    const uint32_t bc = b.carries[j] ^ c.carries[k];
    i += 1 - (ab & ac);
    j += 1 - (ab & bc);
    k += 1 - (ac & bc);
    const uint32_t word = a.words[i] ^ b.words[j] ^ c.words[k];
    std::memcpy(&ctx.buffer[step * sizeof word], &word, sizeof word);
  }
  a.StopAt(i);
  b.StopAt(j);
  c.StopAt(k);
  ctx.index = 0;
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
  ctx.addikey = {MakeGenerator(mixed, 55, 24), MakeGenerator(bitsSwapped, 57, 7),
                 MakeGenerator(~nibblesSwapped, 58, 19)};
  ctx.index = kBlockSize;
}

void Pike::ctx_encode(Ctx& ctx, char* buffer, int len) {
  if (!buffer) return;
  while (len > 0) {
    if (ctx.index == kBlockSize) GenerateBlock(ctx);
    const int count = std::min(len, kBlockSize - ctx.index);
    XorInto(buffer, &ctx.buffer[ctx.index], count);
    ctx.index += count;
    buffer += count;
    len -= count;
  }
}

}  // namespace quarn
