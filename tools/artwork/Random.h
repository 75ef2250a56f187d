#pragma once

#include <cstdint>

// A small seeded generator, so that the artwork comes out the same on every
// build (the program's own rand() is left alone).
class ArtRandom {
public:
    explicit ArtRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint32_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return std::uint32_t((z ^ (z >> 31)) >> 32);
    }

    // Uniform in [lo, hi).
    double uniform(double lo = 0.0, double hi = 1.0) {
        return lo + (hi - lo) * (next() / 4294967296.0);
    }

    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint64_t state_;
};
