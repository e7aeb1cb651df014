#include "src/net/pike.h"

#include <gtest/gtest.h>

#include "engine/assets/settings.h"
#include "engine/base/strings.h"

namespace quarn {
namespace {

Pike::Ctx KeyedForMixedSeed(uint32_t mixed) {
  Pike::Ctx ctx;
  Pike::ctx_init(mixed ^ Settings::Current().pikeConstant, ctx);
  return ctx;
}

std::string Keystream(Pike::Ctx& ctx, int count) {
  std::string bytes(count, '\0');
  Pike::ctx_encode(ctx, bytes.data(), count);
  return bytes;
}

/// The cipher as it is published: rings of words, clocked one step at a time.
std::string PlainKeystream(std::array<Pike::AddiKey, 3> generators, size_t count) {
  std::string bytes;
  while (bytes.size() < count) {
    const int majority = generators[0].carry + generators[1].carry + generators[2].carry >= 2;
    uint32_t word = 0;
    for (Pike::AddiKey& g : generators) {
      if (g.carry == majority) {
        g.index = (g.index + 1) % 64;
        const uint64_t sum =
            uint64_t{g.buffer[(g.index + 64 - g.dis1) % 64]} + g.buffer[(g.index + 64 - g.dis2) % 64];
        g.buffer[g.index] = static_cast<uint32_t>(sum);
        g.carry = static_cast<int>(sum >> 32);
      }
      word ^= g.buffer[g.index];
    }
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(word >> shift);
  }
  return bytes;
}

TEST(Pike, GivesTheKnownKeystreams) {
  Pike::Ctx ctx = KeyedForMixedSeed(1);
  EXPECT_EQ(ToHex(Keystream(ctx, 16)), "88df821c91670f727c4157adc97072a5");
  Pike::ctx_init(0x12345678 ^ Settings::Current().pikeConstant, ctx);
  EXPECT_EQ(ToHex(Keystream(ctx, 16)), "ff5cc80c27426402f48213fc7b81089f");
}

TEST(Pike, RunsOnAcrossCallsAndBlocksAsThePublishedCipherDoes) {
  Pike::Ctx ctx = KeyedForMixedSeed(0xDEADBEEF);
  const std::string expected = PlainKeystream(ctx.addikey, 100'000);
  Pike::ctx_encode(ctx, nullptr, 9);
  std::string actual;
  for (const int count : {0, 1, 4095, 4097, 3, 8, 91'796}) actual += Keystream(ctx, count);
  EXPECT_TRUE(actual == expected);
}

}  // namespace
}  // namespace quarn
