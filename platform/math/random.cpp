#include "platform/math/random.h"

#include <chrono>
#include <random>

namespace jb {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr std::uint32_t kUnitSteps = 1u << 24;  // a float's mantissa holds every step exactly

}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    // splitmix64 spreads any seed, 0 included, into a state that is never all zero.
    std::uint64_t sm = seed;
    for (std::uint64_t& word : s_) word = SplitMix64(sm);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t n) {
    // Reject the low sliver that would make some residues more likely.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        std::uint64_t r = NextU64();
        if (r >= threshold) return r % n;
    }
}

float Random::Value() {
    return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::Range(float a, float b) {
    const double t = static_cast<double>(Below(kUnitSteps + 1)) / kUnitSteps;
    // In double both products are exact, so there is a single rounding (no
    // dependence on FMA contraction), t == 0 gives a and t == 1 gives b.
    return static_cast<float>(static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

std::uint64_t Random::EntropySeed() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    seed ^= static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return seed;
}

Random& GameRandom() {
    static Random instance;
    return instance;
}

}  // namespace jb
