#include "fish/FishMesh.h"
#include "fish/FishShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace fish_mesh;

struct Extent {
    float least[3] = {1e9f, 1e9f, 1e9f};
    float most[3] = {-1e9f, -1e9f, -1e9f};
    float leastT = 1e9f, mostT = -1e9f;
};

template <int R, int C>
Extent extentOf(const MeshPart<R, C>& part) {
    Extent e;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            for (int i = 0; i < 3; ++i) {
                e.least[i] = std::min(e.least[i], part.position[r][c][i]);
                e.most[i] = std::max(e.most[i], part.position[r][c][i]);
            }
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

TEST(FishMesh, EveryPartHasUnitNormalsOnTheStoredSide) {
    expectUnitNormals(body, "body");
    expectUnitNormals(lowerJaw, "lower jaw");
    expectUnitNormals(upperJaw, "upper jaw");
    expectUnitNormals(dorsalFin, "dorsal fin");
    expectUnitNormals(pectoralRoot, "pectoral root");
    expectUnitNormals(pectoralEdge, "pectoral edge");
    expectUnitNormals(pelvicFin, "pelvic fin");
    expectUnitNormals(analFin, "anal fin");
    expectUnitNormals(tailRoot, "tail root");
    expectUnitNormals(tailEdge, "tail edge");
    expectUnitNormals(eye, "eye");
}

TEST(FishMesh, BodyNormalsFaceOutward) {
    for (int j = 0; j < bodyLines; ++j)
        for (int k = 0; k < bodyPoints; ++k) {
            const float* p = body.position[j][k];
            const float* n = body.normal[j][k];
            const float centreZ = (fish_shape::backZ(p[0]) + fish_shape::bellyZ(p[0])) / 2;
            EXPECT_GT(n[1] * p[1] + n[2] * (p[2] - centreZ), 0) << "line " << j << ", point " << k;
        }
}

TEST(FishMesh, PartsLieWhereTheModelPutsThem) {
    struct Case {
        std::string part;
        Extent extent;
        float xFrom, xTo;  // the part's reach along the body, within 0.02
    };
    const Case cases[] = {
        {"body", extentOf(body), -0.45f, 0.28f},    {"lower jaw", extentOf(lowerJaw), -0.5f, -0.44f},
        {"upper jaw", extentOf(upperJaw), -0.5f, -0.44f}, {"dorsal fin", extentOf(dorsalFin), -0.2f, 0.38f},
        {"pelvic fin", extentOf(pelvicFin), -0.22f, 0.05f}, {"anal fin", extentOf(analFin), 0.0f, 0.32f},
        {"eye", extentOf(eye), -0.385f, -0.315f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.extent.least[0], c.xFrom, 0.02f) << c.part;
        EXPECT_NEAR(c.extent.most[0], c.xTo, 0.02f) << c.part;
    }
    const Extent b = extentOf(body);
    EXPECT_NEAR(b.most[2], 0.231f, 0.002f) << "the back's peak";
    EXPECT_NEAR(b.least[2], -0.12f, 0.005f) << "the belly";
    const Extent e = extentOf(eye);
    EXPECT_NEAR((e.least[2] + e.most[2]) / 2, 0.06f, 0.005f);
    EXPECT_NEAR(e.least[1], -0.08f, 0.015f);
    EXPECT_LT(extentOf(pelvicFin).least[2], fish_shape::bellyZ(0) - 0.05f) << "pelvic fins hang below";
}

TEST(FishMesh, FinsAreRootedOnTheBody) {
    for (int c = 0; c < 13; ++c) {
        const float* root = dorsalFin.position[0][c];
        EXPECT_NEAR(root[2], fish_shape::backZ(root[0]), 1e-4) << "dorsal column " << c;
        EXPECT_GT(dorsalFin.position[1][c][2], root[2]) << "dorsal column " << c;
    }
    for (int c = 0; c < 9; ++c) {
        const float* root = analFin.position[0][c];
        EXPECT_NEAR(root[2], fish_shape::bellyZ(root[0]), 1e-4) << "anal column " << c;
        EXPECT_LT(analFin.position[1][c][2], root[2]) << "anal column " << c;
    }
    for (int i = 0; i < 9; ++i) {
        const float* root = tailRoot.position[0][i];
        EXPECT_LT(root[2], fish_shape::backZ(root[0])) << "tail root " << i;
        EXPECT_GT(root[2], fish_shape::bellyZ(root[0])) << "tail root " << i;
    }
}

TEST(FishMesh, SkinCoordinatesFollowTheSkinLayout) {
    for (int k = 0; k < bodyPoints; ++k) {
        EXPECT_FLOAT_EQ(body.texCoord[bodyLines - 1][k][1], 1.0f) << "belly, point " << k;
        const float back = body.texCoord[0][k][1];
        EXPECT_GE(back, 1.33f - 1e-5f) << "back, point " << k;
        EXPECT_LE(back, 1.58f + 1e-5f) << "back, point " << k;
        for (int j = 1; j < bodyLines; ++j)
            EXPECT_LT(body.texCoord[j][k][1], body.texCoord[j - 1][k][1]) << "t falls toward the belly";
    }
    EXPECT_NEAR(body.texCoord[0][0][0], 0.07f, 1e-5);
    EXPECT_NEAR(body.texCoord[0][bodyPoints - 1][0], 0.97f, 1e-5);
    const Extent dorsal = extentOf(dorsalFin);
    EXPECT_GE(dorsal.leastT, 1.8f);
    EXPECT_LE(dorsal.mostT, 2.0f);
}

}  // namespace
