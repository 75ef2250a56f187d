#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace platform {

// Where random numbers come from: one object, handed to everything that
// draws, so that a test can fix the numbers it gets. Each draw is an
// integer from 0 to RAND_MAX, which callers take modulo their range.
//
// By default it draws from the C library's rand(): the one sequence that
// srand() seeds and that every other user of rand() shares, so the order of
// draws across the program stays what it is.
class RandomSource {
public:
    RandomSource() = default;

    // A sequence of its own, the same on every run for the same seed, and
    // untouched by srand().
    static RandomSource seeded(std::uint32_t seed) {
        RandomSource source;
        source.kind_ = Kind::Seeded;
        source.engine_.seed(seed);
        return source;
    }

    // Exactly these values, in turn, starting again after the last one.
    static RandomSource replaying(std::vector<int> values) {
        RandomSource source;
        if (values.empty()) values.push_back(0);
        source.kind_ = Kind::Replaying;
        source.values_ = std::move(values);
        return source;
    }

    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;
    RandomSource(RandomSource&&) = default;
    RandomSource& operator=(RandomSource&&) = default;

    int draw() {
        ++drawn_;
        switch (kind_) {
        case Kind::Seeded:
            return int(engine_() % (std::uint32_t(RAND_MAX) + 1));
        case Kind::Replaying: {
            const int value = values_[next_];
            next_ = (next_ + 1) % values_.size();
            return value;
        }
        case Kind::Library:
        default:
            return std::rand();
        }
    }

    // How many numbers it has handed out.
    std::size_t drawn() const { return drawn_; }

private:
    enum class Kind { Library, Seeded, Replaying };

    Kind kind_ = Kind::Library;
    std::mt19937 engine_;
    std::vector<int> values_;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;
};

}  // namespace platform
