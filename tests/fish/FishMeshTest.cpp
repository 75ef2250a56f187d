/*
 * Checks the per-species mesh tables from meshOf against the outlines that fish_shape builds from
 * each species profile. It tests that normals have unit length, that every part is stored as its y
 * <= 0 half, and that body normals point outward. It also checks where each part lies along the
 * body, that fins start on the back or belly line, and that all species share one texture layout.
 * Extent and extentOf reduce a part to its bounding box and its range of the t texture coordinate,
 * which several tests then compare with expected values.
 */
#include "fish/FishMesh.h"
#include "fish/FishShape.h"
#include "fish/SpeciesProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace fish_mesh;

// Bounding box of a part's positions per axis, plus the range of texture coordinate index 1 (t)
// only.
struct Extent {
    float least[3] = {1e9f, 1e9f, 1e9f};
    float most[3] = {-1e9f, -1e9f, -1e9f};
    float leastT = 1e9f, mostT = -1e9f;
};

template <int R, int C>
Extent extentOf(const MeshPart<R, C>& part) {
    // The ±1e9 starting values let the first point set both bounds; a part with no points would
    // keep them.
    Extent e;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            for (int i = 0; i < 3; ++i) {
                e.least[i] = std::min(e.least[i], part.position[r][c][i]);
                e.most[i] = std::max(e.most[i], part.position[r][c][i]);
            }
            // Only t is tracked, because the tests compare it with horizontal bands of the skin
            // layout, such as the dorsal fin's 1.8 to 2.0.
            e.leastT = std::min(e.leastT, part.texCoord[r][c][1]);
            e.mostT = std::max(e.mostT, part.texCoord[r][c][1]);
        }
    return e;
}

template <int R, int C>
void expectUnitNormals(const MeshPart<R, C>& part, const char* name) {
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const float* n = part.normal[r][c];
            EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1, 1e-4) << name << " " << r << "," << c;
            EXPECT_LE(part.position[r][c][1], 1e-6f) << name << ": the stored half is the y <= 0 side";
        }
}

// Used only to label failure messages.
std::string nameOf(int species) { return fish_shape::speciesProfile(species).name; }

TEST(FishMesh, EveryPartHasUnitNormalsOnTheStoredSide) {
    for (int species = 0; species < speciesCount; ++species) {
        // Adds the species name to every failure raised inside this iteration.
        SCOPED_TRACE(nameOf(species));
        const SpeciesMesh& m = meshOf(species);
        expectUnitNormals(m.body, "body");
        expectUnitNormals(m.lowerJaw, "lower jaw");
        expectUnitNormals(m.upperJaw, "upper jaw");
        expectUnitNormals(m.dorsalFin, "dorsal fin");
        expectUnitNormals(m.pectoralRoot, "pectoral root");
        expectUnitNormals(m.pectoralEdge, "pectoral edge");
        expectUnitNormals(m.pelvicFin, "pelvic fin");
        expectUnitNormals(m.analFin, "anal fin");
        expectUnitNormals(m.tailRoot, "tail root");
        expectUnitNormals(m.tailEdge, "tail edge");
        expectUnitNormals(m.eye, "eye");
    }
}

TEST(FishMesh, BodyNormalsFaceOutward) {
    for (int species = 0; species < speciesCount; ++species) {
        const fish_shape::Outline outline(fish_shape::speciesProfile(species));
        const Body& body = meshOf(species).body;
        for (int j = 0; j < bodyLines; ++j)
            for (int k = 0; k < bodyPoints; ++k) {
                const float* p = body.position[j][k];
                const float* n = body.normal[j][k];
                // Midpoint between back and belly at the point's x. A positive dot product of the
                // normal's (y, z) with the offset from (0, centreZ) means the normal points away
                // from the body's axis. For example, a back point above the centre with an upward
                // normal gives n[2] > 0 and p[2] - centreZ > 0. The x component is ignored.
                const float centreZ = (outline.backZ(p[0]) + outline.bellyZ(p[0])) / 2;
                EXPECT_GT(n[1] * p[1] + n[2] * (p[2] - centreZ), 0)
                    << nameOf(species) << ", line " << j << ", point " << k;
            }
    }
}

TEST(FishMesh, PartsLieWhereTheModelPutsThem) {
    struct Case {
        std::string part;
        Extent extent;
        // Expected least and most x of the part.
        float xFrom, xTo;  // the part's reach along the body, within 0.02
    };
    for (int species = 0; species < speciesCount; ++species) {
        SCOPED_TRACE(nameOf(species));
        const SpeciesMesh& m = meshOf(species);
        // The jaws start at this species' mouth tip, so only their front end differs between
        // species.
        const float lips = fish_shape::speciesProfile(species).mouthTipX;
        const Case cases[] = {
            {"body", extentOf(m.body), -0.45f, 0.28f},
            {"lower jaw", extentOf(m.lowerJaw), lips, -0.44f},
            {"upper jaw", extentOf(m.upperJaw), lips, -0.44f},
            {"eye", extentOf(m.eye), -0.385f, -0.315f},
        };
        for (const Case& c : cases) {
            EXPECT_NEAR(c.extent.least[0], c.xFrom, 0.02f) << c.part;
            EXPECT_NEAR(c.extent.most[0], c.xTo, 0.02f) << c.part;
        }
        // The fins are checked only on their front end, the least x.
        EXPECT_NEAR(extentOf(m.dorsalFin).least[0], -0.2f, 0.02f) << "dorsal fin";
        EXPECT_NEAR(extentOf(m.pelvicFin).least[0], -0.22f, 0.02f) << "pelvic fin";
        EXPECT_NEAR(extentOf(m.analFin).least[0], 0.0f, 0.02f) << "anal fin";
        const Extent e = extentOf(m.eye);
        // The eye sits on the stored y <= 0 side, about 0.08 off the midline.
        EXPECT_NEAR(e.least[1], -0.08f, 0.03f);
        const fish_shape::Outline outline(fish_shape::speciesProfile(species));
        // Centre height of the eye, compared with the head's midpoint at eyeX.
        const float eyeZ = (e.least[2] + e.most[2]) / 2;
        EXPECT_LT(e.most[2], outline.backZ(fish_shape::eyeX)) << "the eye lies on the head";
        EXPECT_GT(eyeZ, (outline.backZ(fish_shape::eyeX) + outline.bellyZ(fish_shape::eyeX)) / 2)
            << "above the middle of the head";
        EXPECT_LT(extentOf(m.pelvicFin).least[2], outline.bellyZ(0) - 0.03f)
            << "pelvic fins hang below";
    }
}

TEST(FishMesh, FinsAreRootedOnTheBody) {
    for (int species = 0; species < speciesCount; ++species) {
        SCOPED_TRACE(nameOf(species));
        const fish_shape::Outline outline(fish_shape::speciesProfile(species));
        const SpeciesMesh& m = meshOf(species);
        // Row 0 of each fin is its root and row 1 lies further out. The dorsal fin's root follows
        // the back line within 1e-4 and row 1 rises above it, while the anal fin mirrors this on
        // the belly.
        for (int c = 0; c < 13; ++c) {
            const float* root = m.dorsalFin.position[0][c];
            EXPECT_NEAR(root[2], outline.backZ(root[0]), 1e-4) << "dorsal column " << c;
            EXPECT_GT(m.dorsalFin.position[1][c][2], root[2]) << "dorsal column " << c;
        }
        for (int c = 0; c < 9; ++c) {
            const float* root = m.analFin.position[0][c];
            EXPECT_NEAR(root[2], outline.bellyZ(root[0]), 1e-4) << "anal column " << c;
            EXPECT_LT(m.analFin.position[1][c][2], root[2]) << "anal column " << c;
        }
        // Tail and pectoral roots must lie strictly between the back and belly lines at their x.
        for (int i = 0; i < 9; ++i) {
            const float* root = m.tailRoot.position[0][i];
            EXPECT_LT(root[2], outline.backZ(root[0])) << "tail root " << i;
            EXPECT_GT(root[2], outline.bellyZ(root[0])) << "tail root " << i;
        }
        for (int i = 0; i < 7; ++i) {
            const float* root = m.pectoralRoot.position[0][i];
            EXPECT_LT(root[2], outline.backZ(root[0])) << "pectoral root " << i;
            EXPECT_GT(root[2], outline.bellyZ(root[0])) << "pectoral root " << i;
        }
    }
}

TEST(FishMesh, SkinCoordinatesFollowTheSkinLayout) {
    const Body& body = meshOf(0).body;
    for (int k = 0; k < bodyPoints; ++k) {
        EXPECT_FLOAT_EQ(body.texCoord[bodyLines - 1][k][1], 1.0f) << "belly, point " << k;
        const float back = body.texCoord[0][k][1];
        EXPECT_GE(back, 1.33f - 1e-5f) << "back, point " << k;
        EXPECT_LE(back, 1.58f + 1e-5f) << "back, point " << k;
        for (int j = 1; j < bodyLines; ++j)
            EXPECT_LT(body.texCoord[j][k][1], body.texCoord[j - 1][k][1]) << "t falls toward the belly";
    }
    // s runs from 0.07 at the first body point to 0.97 at the last.
    EXPECT_NEAR(body.texCoord[0][0][0], 0.07f, 1e-5);
    EXPECT_NEAR(body.texCoord[0][bodyPoints - 1][0], 0.97f, 1e-5);
    const Extent dorsal = extentOf(meshOf(0).dorsalFin);
    EXPECT_GE(dorsal.leastT, 1.8f);
    EXPECT_LE(dorsal.mostT, 2.0f);
}

// One skin layout for every outline: each species' skin is painted once,
// to the layout, and stretched over its own body.
TEST(FishMesh, EverySpeciesTakesItsSkinFromTheSamePlaces) {
    // Species 0 is the reference, so the loop starts at 1. EXPECT_FLOAT_EQ allows only a few ULPs,
    // so each coordinate must match almost exactly.
    for (int species = 1; species < speciesCount; ++species) {
        const Body& body = meshOf(species).body;
        for (int j = 0; j < bodyLines; ++j)
            for (int k = 0; k < bodyPoints; ++k)
                for (int i = 0; i < 2; ++i)
                    EXPECT_FLOAT_EQ(body.texCoord[j][k][i], meshOf(0).body.texCoord[j][k][i])
                        << nameOf(species) << ", line " << j << ", point " << k;
    }
}

}  // namespace
