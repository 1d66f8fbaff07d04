#pragma once
// Seedable random draws that give the same numbers for the same seed on every
// platform and standard library: the engine is xoshiro256** seeded through
// splitmix64, and floats and ints are derived here rather than by the
// std:: distributions, whose output differs between implementations.
#include <cstdint>

namespace jb {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x4a6574626f6c74ull;  // "Jetbolt" in ASCII

    explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    // Restarts the sequence; the same seed always gives the same draws.
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform in [a, b], both ends reachable (a grid of 2^24 + 1 points);
    // a > b is fine and draws from [b, a].
    float Range(float a, float b);
    // Uniform in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1], both ends reachable.
    float Value();

    // Raw 64 bits, the building block of the above.
    std::uint64_t NextU64();

    // A seed from the OS and the clock, for runs that should differ.
    static std::uint64_t EntropySeed();

private:
    // Uniform in [0, n) without modulo bias; n > 0.
    std::uint64_t Below(std::uint64_t n);

    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

// The instance game code draws from. It starts at Random::kDefaultSeed, so a
// run is repeatable unless someone re-seeds it (the headless runner does with
// --seed). Main thread only.
Random& GameRandom();

}  // namespace jb
