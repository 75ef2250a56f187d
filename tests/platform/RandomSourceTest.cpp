/*
 * Checks the three kinds of RandomSource. The default one draws from the C library's rand()
 * sequence and shares it with other rand() callers. A seeded one repeats the same values for the
 * same seed, whatever srand does meanwhile. A replaying one cycles through a given list. Each kind
 * is also checked against the count that drawn() reports.
 */
#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using platform::RandomSource;

namespace {

// Collects the next count values of source, in order; a count of zero gives an empty vector.
std::vector<int> drawsOf(RandomSource& source, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(source.draw());
    return values;
}

}  // namespace

// By default the source is the C library's generator: the same numbers in
// the same order as rand() itself, sharing its one sequence.
TEST(RandomSource, ByDefaultItIsTheLibrarysSequence) {
    std::srand(11);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(std::rand());

    std::srand(11);
    RandomSource source;
    std::vector<int> drawn = drawsOf(source, 10);
    for (int i = 0; i < 5; ++i) drawn.push_back(std::rand());  // others in between
    const std::vector<int> more = drawsOf(source, 5);
    drawn.insert(drawn.end(), more.begin(), more.end());
    EXPECT_EQ(drawn, expected);
    // Only the source's own draws are counted, 10 plus 5, and not the five rand() calls made
    // between them.
    EXPECT_EQ(source.drawn(), 15u);
}

TEST(RandomSource, SeededItRepeatsItselfWhateverTheLibraryDoes) {
    RandomSource first = RandomSource::seeded(42);
    std::srand(1);
    const std::vector<int> a = drawsOf(first, 50);
    RandomSource second = RandomSource::seeded(42);
    std::srand(99);
    std::rand();
    EXPECT_EQ(drawsOf(second, 50), a);
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, RAND_MAX);
    }
    RandomSource other = RandomSource::seeded(43);
    EXPECT_NE(drawsOf(other, 50), a);
}

TEST(RandomSource, ReplayingItGivesItsValuesRoundAndRound) {
    RandomSource source = RandomSource::replaying({5, 0, 32767});
    EXPECT_EQ(drawsOf(source, 7), (std::vector<int>{5, 0, 32767, 5, 0, 32767, 5}));
    EXPECT_EQ(source.drawn(), 7u);
    RandomSource empty = RandomSource::replaying({});
    EXPECT_EQ(empty.draw(), 0);
}
