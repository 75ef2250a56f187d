#include "fish/FishTank.h"

#include "ui/RequestCode.h"

#include <algorithm>
#include <cmath>

TankRoster rosterOf(const FishPopulation& population) {
    TankRoster roster;
    for (int species = 0; species < kSpeciesCount; ++species) {
        // A negative count holds no fish; the pool's slots are the limit.
        for (int n = 0; n < population.counts[species] && roster.count < kFishSlots; ++n)
            roster.species[roster.count++] = species;
    }
    return roster;
}

void FishTank::layout(const TankBounds& tank) {
    bounds = tank;
    for (Fish& f : fish) f.place(tank);
    for (int k = 0; k < columnStrips; ++k) {
        pickColumns[k][0] = tank.xMin + float(k) * (tank.xMax - tank.xMin) / columnStrips;
        pickColumns[k][1] = 0;
        pickColumns[k][2] = -70;
    }
    // Rows reach half a tank height above the top.
    const float rowSpacing = 1.5f * (tank.yTop - tank.yBottom) / 9;
    for (int r = 0; r < rowStrips; ++r) {
        pickRows[r][0] = 0;
        pickRows[r][1] = tank.yBottom + float(r) * rowSpacing;
        pickRows[r][2] = -70;
    }
}

void FishTank::initFlakes() {
    for (FoodFlake& flake : flakes) flake.initFlake();
}

void FishTank::advanceFish(const FishPopulation& population, std::int32_t mode,
                           const GLuint* speciesTextures) {
    const TankRoster roster = rosterOf(population);
    for (int i = 0; i < roster.count; ++i) {
        Fish& f = fish[i];
        if (speciesTextures) {
            glPushMatrix();
            glTranslatef(f.x, f.y, f.z);
            glBindTexture(GL_TEXTURE_2D, speciesTextures[roster.species[i]]);
            f.drawFish(roster.species[i]);
            glPopMatrix();
        } else {
            f.swimFish(roster.species[i]);
        }

        if (mode == Feed) f.seekFood(flakes);
        eatFlakes(i);
        f.colliding = false;
        for (int j = 0; j < roster.count; ++j)
            if (j != i) f.collideWith(fish[j]);
        snapshots[i][0] = f.x;
        snapshots[i][1] = f.y;
        snapshots[i][2] = f.z;
    }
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

void FishTank::separateVertically(const FishPopulation& population) {
    const int count = rosterOf(population).count;
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            if (std::fabs(snapshots[a][0] - snapshots[b][0]) < 5 &&
                std::fabs(snapshots[a][1] - snapshots[b][1]) < 5 &&
                std::fabs(snapshots[a][2] - snapshots[b][2]) < 5)
                fish[a].tilt(1, snapshots[a][1] > snapshots[b][1], Fish::Nudge);
        }
    }
}

void FishTank::advanceFlakes(bool draw) {
    for (FoodFlake& flake : flakes) {
        if (!flake.isActive()) continue;
        if (draw) {
            glPushMatrix();
            flake.drawAndMove();
            glPopMatrix();
        } else {
            flake.advance();
        }
    }
}
