/*
 * Holds the per-species counts behind the Fish Settings grid. Clicks map to cell indices through
 * fixed 100 by 90 pixel cells in five columns. The actions edit the selected species' count, and
 * every edit recomputes the saturated total that Add checks against the 14-fish cap.
 */
#include "ui/FishCountRules.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

FishCountRules::Cell FishCountRules::cellRect(int species) {
    // Species 7 sits in column 2, row 1: left 202, top 92, right 302, bottom 182.
    const int left = cellWidth * (species % columns) + 2;
    const int top = cellHeight * (species / columns) + 2;
    return {left, top, left + cellWidth, top + cellHeight};
}

int FishCountRules::cellAt(int x, int y) {
    if (y > pictureBottom || x < 0 || y < 0) return -1;
    // Right of the grid would wrap round to the next row's first cell.
    if (x >= columns * cellWidth) return -1;
    // A click at (250, 100) selects 2 + 5 * 1 = 7. A click at y 450 lands in row 5, on indices
    // 25-29.
    return x / cellWidth + columns * (y / cellHeight);
}

void FishCountRules::load(const Counts& stored) {
    for (int i = 0; i < kSpeciesCount; ++i) counts_[i] = std::max<std::int32_t>(0, stored[i]);
    selected_ = -1;
    updateTotal();
}

void FishCountRules::select(int x, int y) { selected_ = cellAt(x, y); }

void FishCountRules::apply(Action action) {
    switch (action) {
    case Action::Add: add(); break;
    case Action::Delete: remove(); break;
    case Action::Random: randomize(); break;
    case Action::Clear: clear(); break;
    }
}

void FishCountRules::add() {
    if (!hasSpeciesSelected() || total_ >= maxTotal) return;
    std::int32_t& count = counts_[selected_];
    if (count < maxTotal) ++count;
    updateTotal();
}

void FishCountRules::remove() {
    if (!hasSpeciesSelected()) return;
    std::int32_t& count = counts_[selected_];
    if (count > 0) --count;
    updateTotal();
}

void FishCountRules::randomize(const std::function<int()>& draw) {
    const auto next = [&] { return draw ? draw() : random_ ? random_() : std::rand(); };
    int sum = 0;
    for (std::int32_t& count : counts_) {
        count = next() % 2;
        sum += count;
        // The sum is not reduced when a count is zeroed, so once it reaches 14 every later species
        // also gets 0: fourteen draws of 1 give a total of 13.
        if (sum > maxTotal - 1) count = 0;
    }
    updateTotal();
    selected_ = -1;
}

void FishCountRules::clear() {
    counts_.fill(0);
    updateTotal();
}

FishCountRules::Counts FishCountRules::swimming() const {
    Counts shown{};
    std::int32_t slotsLeft = maxTotal;
    for (int i = 0; i < kSpeciesCount; ++i) {
        // Counts {10, 6, 3, ...} show as {10, 4, 0, ...}: the second species gets only the four
        // slots left.
        shown[i] = std::min(counts_[i], slotsLeft);
        slotsLeft -= shown[i];
    }
    return shown;
}

void FishCountRules::updateTotal() {
    // 64-bit: fourteen stored values near the 32-bit limit must not wrap.
    const long long sum = std::accumulate(counts_.begin(), counts_.end(), 0LL);
    // Saturates at INT32_MAX, so total_ never wraps negative, and any total at or above 14 still
    // blocks Add.
    total_ = int(std::min<long long>(sum, INT32_MAX));
}

std::string FishCountRules::totalText() const {
    return "Total: " + std::to_string(total_) + "   (Max:14)";
}
