#pragma once

#include "settings/FishPopulation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The rules of the Fish Settings dialog, without the dialog: the counts per
// species, the selected cell of the species picture and the running total.
// The tank holds at most 14 fish, so Add stops there; Random leaves room
// for one more.
class FishCountRules {
public:
    using Counts = std::array<std::int32_t, kSpeciesCount>;

    // Random draws from `random` (the C library's rand() when empty).
    explicit FishCountRules(std::function<int()> random = {}) : random_(std::move(random)) {}

    static constexpr int cellWidth = 100, cellHeight = 90;
    static constexpr int columns = 5;
    static constexpr int maxTotal = 14;
    // Clicks below this line are on no cell.
    static constexpr int pictureBottom = 450;

    struct Cell {
        int left, top, right, bottom;
    };
    // The cell of species 0-13, 2 pixels in from the picture's corner.
    static Cell cellRect(int species);
    // The cell index a click selects; -1 for none. Indices 14-29 lie in the
    // empty part of the grid: selectable, but no species.
    static int cellAt(int x, int y);

    // Counts as stored; a negative one is taken as 0. Values above 14 stay
    // as they are and count toward the total.
    void load(const Counts& stored);

    void select(int x, int y);

    // What the dialog's buttons, keys and double clicks ask for.
    enum class Action { Add, Delete, Random, Clear };
    void apply(Action action);

    void add();
    void remove();
    // Each species 0 or 1 from `draw` (the rules' own random source when
    // empty), in index order; once the running sum passes 13, the rest get
    // 0. Clears the selection.
    void randomize(const std::function<int()>& draw = {});
    void clear();

    const Counts& counts() const { return counts_; }
    // The fish of each species that swim: the tank hands out its 14 slots
    // in species order, so a count beyond what is left shows what is used.
    Counts swimming() const;
    int selected() const { return selected_; }
    bool hasSpeciesSelected() const { return selected_ >= 0 && selected_ < kSpeciesCount; }
    int total() const { return total_; }
    // "Total: N   (Max:14)"
    std::string totalText() const;

private:
    void updateTotal();

    std::function<int()> random_;
    Counts counts_{};
    int selected_ = -1;
    int total_ = 0;
};
