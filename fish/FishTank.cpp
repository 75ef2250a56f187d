/*
 * Runs the tank's fish and food each frame. rosterOf turns the population into slots, and
 * advanceFish takes each one through swimming, drawing and afterDrawing. separateVertically then
 * compares the positions that afterDrawing left in snapshots. The pick strips placed by layout
 * sweep back and forth, and resolveFeedClick latches an x from a column strip and a y from a row
 * strip, possibly in different frames, before it drops a flake.
 */
#include "fish/FishTank.h"

#include <cmath>

namespace {

// A missed pick leaves a coordinate no tank contains.
constexpr float kNothingPicked = -10000;
constexpr float kStripStep = 0.5f;

// One sweep step of strip coordinate `v`, decided by the first strip's
// coordinate `first` against the range `low` +- 5.
void sweep(float& v, float first, float low, bool& forward) {
    // All strips share one direction flag. It turns forward once the first strip falls below low -
    // 5, and backward once that strip passes low + 5, where the strip steps back at once. From the
    // start, with the first strip at low and the flag false, the strips step down by 0.5.
    if (first < low - 5) forward = true;
    if (first > low + 5) {
        forward = false;
        v -= kStripStep;
    } else {
        v += forward ? kStripStep : -kStripStep;
    }
}

}  // namespace

// For example, counts {2, 0, 3} give species 0, 0, 2, 2, 2 and a count of 5.
TankRoster rosterOf(const FishPopulation& population) {
    TankRoster roster;
    for (int species = 0; species < kSpeciesCount; ++species) {
        // A negative count holds no fish; the pool's slots are the limit.
        for (int n = 0; n < population.counts[species] && roster.count < kFishSlots; ++n)
            roster.species[roster.count++] = species;
    }
    return roster;
}

FishTank::FishTank(platform::RandomSource& random) {
    for (Fish& f : fish) f = Fish(random);
}

void FishTank::layout(const TankBounds& tank, platform::RandomSource& random) {
    bounds = tank;
    for (Fish& f : fish) f.place(tank, random);
    for (int k = 0; k < columnStrips; ++k) {
        // The last column sits one fiftieth of the width short of xMax. Both strip sets lie at z
        // -70, the depth where flakes are dropped.
        pickColumns[k][0] = tank.xMin + float(k) * (tank.xMax - tank.xMin) / columnStrips;
        pickColumns[k][1] = 0;
        pickColumns[k][2] = -70;
    }
    // Rows reach half a tank height above the top.
    const float rowSpacing = 1.5f * (tank.yTop - tank.yBottom) / 9;
    for (int r = 0; r < rowStrips; ++r) {
        pickRows[r][0] = 0;
        // With a tank 18 high the spacing is 3, so the rows lie from yBottom to yBottom + 27.
        pickRows[r][1] = tank.yBottom + float(r) * rowSpacing;
        pickRows[r][2] = -70;
    }
}

void FishTank::initFlakes(platform::RandomSource& random) {
    for (FoodFlake& flake : flakes) flake.initFlake(random);
}

void FishTank::afterDrawing(int slot, int inTank, FishInteraction interaction, platform::RandomSource& random) {
    Fish& f = fish[slot];
    if (interaction == FishInteraction::Feed) f.seekFood(flakes, random);
    eatFlakes(slot);
    // The flag is cleared before the checks against every other fish in the tank. Fish in earlier
    // slots have already moved this frame; those in later slots have not.
    f.colliding = false;
    for (int j = 0; j < inTank; ++j)
        if (j != slot) f.collideWith(fish[j], random);
    snapshots[slot][0] = f.x;
    snapshots[slot][1] = f.y;
    snapshots[slot][2] = f.z;
}

int FishTank::eatFlakes(int slot) {
    const Fish& f = fish[slot];
    int eaten = 0;
    for (FoodFlake& flake : flakes) {
        // A flake already eaten this frame is gone for the next fish.
        if (flake.isActive() && flake.isAlive() && flake.withinReach(f.noseX, f.noseY, f.noseZ)) {
            flake.eat();
            ++eaten;
        }
    }
    return eaten;
}

void FishTank::separateVertically(const FishPopulation& population, platform::RandomSource& random) {
    const int count = rosterOf(population).count;
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            // Close means within 5 on each axis, a box rather than a sphere. Only fish a is
            // tilted, told whether it is higher in y than b.
            if (std::fabs(snapshots[a][0] - snapshots[b][0]) < 5 &&
                std::fabs(snapshots[a][1] - snapshots[b][1]) < 5 &&
                std::fabs(snapshots[a][2] - snapshots[b][2]) < 5)
                fish[a].tilt(1, snapshots[a][1] > snapshots[b][1], Fish::Nudge, random);
        }
    }
}

void FishTank::sweepStrips() {
    for (auto& column : pickColumns) sweep(column[0], pickColumns[0][0], bounds.xMin, columnsSweepRight);
    for (auto& row : pickRows) sweep(row[1], pickRows[0][1], bounds.yBottom, rowsSweepUp);
}

bool FishTank::resolveFeedClick(int column, int row, platform::RandomSource& random) {
    // A latch from an earlier call is kept, so a click whose row missed is finished by a later
    // hit. For example, x 3 now and y 8 next frame drop a flake at (3, 6, -70).
    const float x = column >= 0 ? pickColumns[column][0] : kNothingPicked;
    if (!xLatched && x >= bounds.xMin && x <= bounds.xMax) {
        latchedX = x;
        xLatched = true;
    }
    const float y = row >= 0 ? pickRows[row][1] : kNothingPicked;
    if (!yLatched && y >= bounds.yBottom && y <= bounds.yTop) {
        latchedY = y;
        yLatched = true;
    }

    if (!(xLatched && yLatched)) return false;  // stays pending, retried next frame
    xLatched = yLatched = false;
    for (FoodFlake& flake : flakes) {
        if (!flake.isActive()) {
            flake.place(latchedX, latchedY - 2, -70, random);
            return true;
        }
    }
    return true;  // all slots busy: the click is dropped
}
