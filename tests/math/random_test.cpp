/*
 * Checks the generator in three ways: exact pinned draws, pairs of generators that must stay in
 * step from one seed, and bounds over thousands of draws. Float ranges can return both of their
 * ends, while int ranges leave the top out. The last test works on the shared instance behind
 * GameRandom, so it puts the default seed back when done.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>

#include "platform/math/random.h"

namespace jb {
namespace {

// A float holds integers up to 2^24 exactly, so dividing a pinned draw by this loses nothing and
// EXPECT_EQ can compare exactly.
constexpr float kSteps = 16777216.f;  // 2^24
// Found by search: the first unit draw of these seeds is exactly 0 and exactly 2^24.
constexpr std::uint64_t kFirstDrawZero = 19211250;
constexpr std::uint64_t kFirstDrawTop = 74288162;

// Pinned so a change of engine, seeding or derivation shows up here, not as a
// replay that plays differently on another machine. Reference values from an
// independent implementation of splitmix64 + xoshiro256**.
TEST(Random, SequencesArePinned) {
    Random zero(0);
    EXPECT_EQ(zero.NextU64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.NextU64(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.NextU64(), 0x1a5f849d4933e6e0ull);

    Random ints(42);
    const int expectedInts[] = {-3, -3, 4, -2, 1, -1, -1, 2};
    for (int want : expectedInts) EXPECT_EQ(ints.Range(-5, 5), want);

    Random values(42);
    EXPECT_EQ(values.Value(), 2338434.f / kSteps);
    EXPECT_EQ(values.Value(), 3675414.f / kSteps);

    // The same seed as `values`, so the same unit draws scaled: 2338434 / 2^24 is about 0.13938,
    // and 2 + 3 * 0.13938 gives 2.41814.
    Random floats(42);
    EXPECT_EQ(floats.Range(2.f, 5.f), 2.418144702911377f);
    EXPECT_EQ(floats.Range(2.f, 5.f), 2.657215118408203f);
}

TEST(Random, SameSeedSameDrawsAndReseedRestarts) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        std::uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
    // `a` is 50 draws in by now, so matching a fresh generator shows that Seed drops all progress.
    a.Seed(7);
    Random fresh(7);
    EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
    EXPECT_EQ(a.Value(), fresh.Value());
    EXPECT_EQ(a.seed(), 7u);
}

TEST(Random, FloatRangeReachesBothEnds) {
    struct Ends {
        float a, b;
    };
    // The ends are compared exactly, also where they are reversed, equal or far apart in size. For
    // {5, 2} the zero draw gives 5 and the top draw gives 2.
    const Ends cases[] = {{-3.f, 7.f}, {0.1f, 0.3f}, {1e-3f, 1e9f}, {5.f, 2.f}, {4.f, 4.f}};
    for (Ends e : cases) {
        EXPECT_EQ(Random(kFirstDrawZero).Range(e.a, e.b), e.a) << e.a << ".." << e.b;
        EXPECT_EQ(Random(kFirstDrawTop).Range(e.a, e.b), e.b) << e.a << ".." << e.b;
    }
    EXPECT_EQ(Random(kFirstDrawZero).Value(), 0.f);
    EXPECT_EQ(Random(kFirstDrawTop).Value(), 1.f);

    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        float up = r.Range(-2.f, 0.5f);
        ASSERT_GE(up, -2.f);
        ASSERT_LE(up, 0.5f);
        float down = r.Range(9.f, 8.f);  // reversed ends draw from the same interval
        ASSERT_GE(down, 8.f);
        ASSERT_LE(down, 9.f);
    }
}

TEST(Random, IntRangeExcludesTheTopAndCoversEveryValue) {
    Random r(11);
    std::map<int, int> counts;
    // Seven values share 7000 draws, about 1000 each. The fixed seed makes the counts the same on
    // each run.
    for (int i = 0; i < 7000; ++i) ++counts[r.Range(-3, 4)];
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (auto [value, n] : counts) EXPECT_NEAR(n, 1000, 150) << value;

    struct Degenerate {
        int a, b, want;
    };
    // An empty or reversed int range returns its first argument.
    const Degenerate cases[] = {
        {5, 5, 5}, {5, 2, 5}, {-1, -9, -1}, {INT_MAX - 1, INT_MAX, INT_MAX - 1}};
    for (Degenerate d : cases) EXPECT_EQ(r.Range(d.a, d.b), d.want) << d.a << ".." << d.b;
    // The width of this range is 2^32 - 1, more than an int can hold.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, GameRandomIsOneReseedableInstance) {
    Random& game = GameRandom();
    EXPECT_EQ(&game, &GameRandom());
    game.Seed(1234);
    Random same(1234);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GameRandom().Range(0, 100), same.Range(0, 100));
    // The instance outlives this test, so later draws from it must not continue the sequence of
    // 1234.
    game.Seed(Random::kDefaultSeed);
}

}  // namespace
}  // namespace jb
