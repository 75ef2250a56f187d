/*
 * Checks FishCountRules, the fish-count model without widgets: a grid of cells that click
 * positions map to, one count per species, Add and Delete on the selected cell, Random and Clear,
 * and the total, total text and swimming counts derived from the counts. Each test builds rules
 * through load() in withCounts, selects a species by clicking the middle of its cell, and reads
 * back counts(), total(), selected(), totalText() or swimming(). Random is driven either by a
 * source handed to the constructor or by rand() after srand.
 */
#include "ui/FishCountRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <numeric>

namespace {

using Counts = FishCountRules::Counts;

// A fresh FishCountRules with counts loaded; the tests then read back how load treats the values,
// such as a negative count becoming 0.
FishCountRules withCounts(Counts counts) {
    FishCountRules rules;
    rules.load(counts);
    return rules;
}

// A click in the middle of a species' cell.
void selectSpecies(FishCountRules& rules, int species) {
    // The midpoint of the cell's rectangle; for species 0 that is ((2+102)/2, (2+92)/2) = (52,
    // 47).
    const FishCountRules::Cell cell = FishCountRules::cellRect(species);
    rules.select((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// A source whose every draw is odd, which Random turns into one fish per species.
int alwaysOne() { return 1; }

}  // namespace

TEST(FishCountRules, CellsAndTheCellAClickSelects) {
    const FishCountRules::Cell first = FishCountRules::cellRect(0);
    // Each cell is 100 by 90 with a two-pixel inset. Species 13 sits in column 3, row 2 of a
    // five-column grid, so its left is 3*100+2 = 302 and its top is 2*90+2 = 182.
    EXPECT_EQ((std::array{first.left, first.top, first.right, first.bottom}),
              (std::array{2, 2, 102, 92}));
    const FishCountRules::Cell last = FishCountRules::cellRect(13);
    EXPECT_EQ((std::array{last.left, last.top, last.right, last.bottom}),
              (std::array{302, 182, 402, 272}));

    struct Case {
        int x, y, cell;
    };
    // cellAt ignores the inset and numbers 100 by 90 blocks row by row, five to a row: (0,90) is
    // row 1, column 0, cell 5; (499,269) is row 2, column 4, cell 14; (10,450) is cell 25. A y
    // past 450 or an x of 500 or more gives -1.
    for (const Case c : {Case{0, 0, 0}, Case{99, 89, 0}, Case{100, 0, 1}, Case{0, 90, 5},
                         Case{499, 269, 14}, Case{350, 200, 13}, Case{10, 450, 25},
                         Case{10, 451, -1}, Case{500, 10, -1}}) {
        EXPECT_EQ(FishCountRules::cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST(FishCountRules, AddAndDeleteNeedASpeciesAndKeepToTheLimits) {
    FishCountRules rules = withCounts({});
    rules.add();  // nothing selected
    EXPECT_EQ(rules.total(), 0);
    // Cell 14 can be selected but is no species, so add and remove leave every count alone.
    rules.select(450, 200);  // cell 14: the empty part of the grid
    EXPECT_EQ(rules.selected(), 14);
    rules.add();
    rules.remove();
    EXPECT_EQ(rules.total(), 0);

    selectSpecies(rules, 3);
    rules.add();
    rules.add();
    EXPECT_EQ(rules.counts()[3], 2);
    EXPECT_EQ(rules.total(), 2);
    rules.remove();
    rules.remove();
    // Remove stops at zero and never goes negative.
    rules.remove();  // already 0
    EXPECT_EQ(rules.counts()[3], 0);
    EXPECT_EQ(rules.total(), 0);

    // A full tank takes no more.
    Counts full{};
    // 10 + 4 = 14 fills the tank to its maximum, so adding to species 7 is refused.
    full[0] = 10, full[5] = 4;
    rules = withCounts(full);
    selectSpecies(rules, 7);
    rules.add();
    EXPECT_EQ(rules.counts()[7], 0);
    EXPECT_EQ(rules.total(), 14);

    // A click below the grid ends the selection.
    selectSpecies(rules, 5);
    // y 451 is just below the last row, where cellAt gives -1, so the selection ends and remove
    // has nothing to act on.
    rules.select(200, 451);
    EXPECT_EQ(rules.selected(), -1);
    rules.remove();
    EXPECT_EQ(rules.counts()[5], 4);
}

TEST(FishCountRules, RandomGivesZeroOrOneEachAtMostThirteenAndClearsTheSelection) {
    FishCountRules rules = withCounts({});
    selectSpecies(rules, 2);
    // With every draw odd, each species gets one fish, but the thirteen-fish ceiling leaves
    // species 13, the last, at zero. Random also drops the selection.
    rules.randomize(alwaysOne);
    Counts expected;
    expected.fill(1);
    expected[13] = 0;
    EXPECT_EQ(rules.counts(), expected);
    EXPECT_EQ(rules.total(), 13);
    EXPECT_EQ(rules.selected(), -1);

    // Two hundred rand() seeds: every count must be 0 or 1, the total never above 13 and always
    // equal to the sum of the counts.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        rules.randomize();
        for (std::int32_t count : rules.counts()) ASSERT_TRUE(count == 0 || count == 1);
        ASSERT_LE(rules.total(), 13);
        ASSERT_EQ(rules.total(), std::accumulate(rules.counts().begin(), rules.counts().end(), 0));
    }
}

TEST(FishCountRules, ClearEmptiesTheTankAndKeepsTheSelection) {
    Counts some{};
    some[1] = 3, some[4] = 2;
    FishCountRules rules = withCounts(some);
    selectSpecies(rules, 4);
    rules.clear();
    EXPECT_EQ(rules.counts(), Counts{});
    EXPECT_EQ(rules.total(), 0);
    EXPECT_EQ(rules.selected(), 4);
}

TEST(FishCountRules, StoredCountsAndTheTotalText) {
    Counts stored{};
    // load turns -5 into 0 but keeps 20 even though it is over the maximum, so the total is 0 + 20
    // + 3 = 23. With the tank already past 14, add leaves species 2 at 3.
    stored[0] = -5, stored[1] = 20, stored[2] = 3;
    FishCountRules rules = withCounts(stored);
    EXPECT_EQ(rules.counts()[0], 0);   // negative: none
    EXPECT_EQ(rules.counts()[1], 20);  // shown as stored
    EXPECT_EQ(rules.total(), 23);
    EXPECT_EQ(rules.totalText(), "Total: 23   (Max:14)");
    selectSpecies(rules, 2);
    rules.add();
    EXPECT_EQ(rules.counts()[2], 3);

    Counts three{};
    three[9] = 3;
    EXPECT_EQ(withCounts(three).totalText(), "Total: 3   (Max:14)");

    // Absurd stored values do not wrap the total round to a small number.
    Counts huge;
    // Fourteen INT32_MAX counts would overflow a plain sum; total stops at INT32_MAX instead.
    huge.fill(INT32_MAX);
    EXPECT_EQ(withCounts(huge).total(), INT32_MAX);
}

// The picture shows the fish that swim: 14 slots handed out in species order.
TEST(FishCountRules, TheSwimmingCountsAreWhatTheTankTakes) {
    struct Case {
        Counts stored, swimming;
    };
    // Slots are handed out in species order until 14 are used. {5,5,5,5} gives 5, 5 and then 4 of
    // the third (5+5+4 = 14), with none for the fourth. {0,20,...,1} gives species 1 all 14, so
    // species 13 gets none. Negative counts take no slots.
    const Case cases[] = {
        {{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {{INT32_MAX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{-3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(withCounts(c.stored).swimming(), c.swimming);
}

// The Random action draws from the source the rules were given, not rand().
TEST(FishCountRules, RandomDrawsFromTheGivenSource) {
    int draws = 0;
    // The source is called once per species: calls 1, 3, 5 and so on return 3, and calls 2, 4 and
    // so on return 2. An odd draw gives a fish and an even one none, so the counts alternate 1, 0
    // from species 0.
    FishCountRules rules([&] { return ++draws % 2 == 0 ? 2 : 3; });  // odd, even, odd, ...
    // Seeding rand() makes the check decisive: after srand(1), rand() gives the pattern in the
    // dialog test, which is not the alternating one, so this result can only come from the given
    // source.
    std::srand(1);
    rules.apply(FishCountRules::Action::Random);
    EXPECT_EQ(draws, kSpeciesCount);
    EXPECT_EQ(rules.counts(), (Counts{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
}
