/*
 * Checks the stream cipher against known bytes and against a plain second implementation that
 * steps one word at a time. The keystream is read off by enciphering zeros, and it runs on from
 * call to call within one Ctx. PlainKeystream therefore has to take its copy of the generators
 * before the Ctx is used.
 */
#include "src/net/pike.h"

#include <gtest/gtest.h>

#include "engine/assets/settings.h"
#include "engine/base/strings.h"

namespace quarn {
namespace {

// Undoes the mixing with pikeConstant in advance, since x ^ c ^ c = x, so the known bytes do not
// depend on the settings.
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
    // A generator steps if its carry agrees with the majority; one that stands still gives its
    // last word again. Carries of 1, 0, 0 make the majority 0, so the first one waits.
    const int majority = generators[0].carry + generators[1].carry + generators[2].carry >= 2;
    uint32_t word = 0;
    for (Pike::AddiKey& g : generators) {
      if (g.carry == majority) {
        g.index = (g.index + 1) % 64;
        // A lag of 64 reads the slot that is about to be overwritten, so both terms are summed
        // before the store.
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
  // A null buffer must leave the keystream where it is, since `expected` starts at its beginning.
  Pike::ctx_encode(ctx, nullptr, 9);
  std::string actual;
  for (const int count : {0, 1, 4095, 4097, 3, 8, 91'796}) actual += Keystream(ctx, count);
  EXPECT_TRUE(actual == expected);
}

TEST(Pike, ClocksEachGeneratorByTheLagsInItsRecord) {
  // The long and short lag of each generator in turn: the last one alone changed, then all of them.
  const std::array<std::array<int, 6>, 2> laggings{{
      {55, 24, 57, 7, 64, 1},
      {1, 2, 31, 30, 9, 63},
  }};
  for (const auto& lags : laggings) {
    Pike::Ctx ctx = KeyedForMixedSeed(0x0BADF00D);
    for (int n = 0; n < 3; ++n) {
      ctx.addikey[n].dis1 = lags[2 * n];
      ctx.addikey[n].dis2 = lags[2 * n + 1];
    }
    const std::string expected = PlainKeystream(ctx.addikey, 9000);
    std::string actual = Keystream(ctx, 5000);
    actual += Keystream(ctx, 4000);
    EXPECT_TRUE(actual == expected) << testing::PrintToString(lags);
  }
}

}  // namespace
}  // namespace quarn
