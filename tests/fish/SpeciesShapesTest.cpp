// Each species' own outline and fins, read from the mesh tables the build
// wrote for it.

#include "fish/FishMesh.h"
#include "fish/SpeciesProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace fish_mesh;

// The species the tests single out, as indices into the mesh and profile tables.
enum Species {
    kClownfish = 0,
    kBlueTang = 1,
    kYellowTang = 2,
    kBetta = 3,
    kEmperor = 5,
    kDiscus = 6,
    kNeon = 7,
    kGoldfish = 8,
    kKoi = 9,
    kMoorishIdol = 12
};

std::string nameOf(int species) { return fish_shape::speciesProfile(species).name; }

// The greatest height, position index 2, over all of a part's points, or over one row if `row` is
// given; a part with no points gives -1e9.
template <int R, int C>
float highest(const MeshPart<R, C>& part, int row = -1) {
    float z = -1e9f;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            if (row < 0 || r == row) z = std::max(z, part.position[r][c][2]);
    return z;
}

template <int R, int C>
float lowest(const MeshPart<R, C>& part) {
    float z = 1e9f;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) z = std::min(z, part.position[r][c][2]);
    return z;
}

// Height over length of the body alone, seen from the side.
float bodyDepthRatio(int species) {
    const Body& body = meshOf(species).body;
    // Length is taken along x, from the first to the last point of row 0.
    const float length = body.position[0][bodyPoints - 1][0] - body.position[0][0][0];
    return (highest(body) - lowest(body)) / length;
}

// How deep the head already is two points behind the snout, as a share of
// the deepest cross-section: near 1 for a blunt head, low for a snout.
float headFullness(int species) {
    const Body& body = meshOf(species).body;
    float deepest = 0;
    for (int k = 0; k < bodyPoints; ++k)
        deepest = std::max(deepest, body.position[0][k][2] - body.position[bodyLines - 1][k][2]);
    return (body.position[0][2][2] - body.position[bodyLines - 1][2][2]) / deepest;
}

TEST(SpeciesShapes, DiscShapedSpeciesAreFarDeeperThanSlimOnes) {
    for (int disc : {kDiscus, kEmperor, kBlueTang, kYellowTang}) {
        EXPECT_GT(bodyDepthRatio(disc), 0.6f) << nameOf(disc);
        for (int slim : {kNeon, kKoi}) {
            EXPECT_LT(bodyDepthRatio(slim), 0.36f) << nameOf(slim);
            // Each disc species must be deeper than 0.6 of its length and at least 1.8 times as
            // deep as neon and koi. A slim ratio of 0.35, for example, needs a disc ratio above
            // 0.63.
            EXPECT_GT(bodyDepthRatio(disc), 1.8f * bodyDepthRatio(slim))
                << nameOf(disc) << " / " << nameOf(slim);
        }
    }
    // The discus is the roundest of all.
    for (int species = 0; species < speciesCount; ++species)
        if (species != kDiscus) {
            EXPECT_GT(bodyDepthRatio(kDiscus), bodyDepthRatio(species)) << nameOf(species);
        }
}

TEST(SpeciesShapes, TheClownfishHasABluntHeadAndTheSnoutedSpeciesDoNot) {
    EXPECT_GT(headFullness(kClownfish), 0.7f);
    for (int species = 0; species < speciesCount; ++species) {
        // Species whose profile has no snout are skipped.
        if (fish_shape::speciesProfile(species).snout <= 0) continue;
        EXPECT_LT(headFullness(species), headFullness(kClownfish) - 0.15f) << nameOf(species);
    }
}

TEST(SpeciesShapes, TheMoorishIdolCarriesTheTallestStreamerAndTheLongestSnout) {
    const auto rise = [](int species) {
        const SpeciesMesh& m = meshOf(species);
        // Rise: how far row 1 of the dorsal fin stands above the top of the body.
        return highest(m.dorsalFin, 1) - highest(m.body);
    };
    // Lips: x of point 2 in row 0 of the upper jaw. The Moorish idol's must lie at least 0.02
    // lower than every other species'.
    const auto lips = [](int species) { return meshOf(species).upperJaw.position[0][2][0]; };
    for (int species = 0; species < speciesCount; ++species) {
        if (species == kMoorishIdol) continue;
        EXPECT_GT(rise(kMoorishIdol), 1.8f * rise(species)) << nameOf(species);
        EXPECT_LT(lips(kMoorishIdol), lips(species) - 0.02f) << nameOf(species);
    }
}

TEST(SpeciesShapes, TheGoldfishHasADeeplyForkedTailAndTheBettaTheLongestFins) {
    const auto fork = [](int species) {
        const TailEdge& edge = meshOf(species).tailEdge;
        // Fork: the smaller x of the two tail tips, points 0 and 26, minus the x of the middle
        // point 13. Tips at 0.30 and 0.35 with a middle at 0.15 give 0.15. A middle beyond the
        // tips gives a negative fork, as required for the betta.
        return std::min(edge.position[0][0][0], edge.position[0][26][0]) - edge.position[0][13][0];
    };
    const auto finDepth = [](int species) {
        const SpeciesMesh& m = meshOf(species);
        // Fin depth: how far the lower of the anal and pelvic fins reaches below the body's lowest
        // point.
        return lowest(m.body) - std::min(lowest(m.analFin), lowest(m.pelvicFin));
    };
    const auto tailSpan = [](int species) {
        // Tail span: the tail edge's height from its lowest point to its highest.
        return highest(meshOf(species).tailEdge) - lowest(meshOf(species).tailEdge);
    };
    for (int species = 0; species < speciesCount; ++species) {
        if (species != kGoldfish) {
            EXPECT_GT(fork(kGoldfish), 1.5f * fork(species)) << nameOf(species);
        }
        if (species != kBetta) {
            EXPECT_GT(finDepth(kBetta), 1.5f * finDepth(species)) << nameOf(species);
            EXPECT_GE(tailSpan(kBetta), tailSpan(species)) << nameOf(species);
        }
    }
    EXPECT_GT(fork(kGoldfish), 0.1f);
    EXPECT_LT(fork(kBetta), 0) << "the betta's tail is round";
}

}  // namespace
