#include "FishTesting.h"
#include "OffscreenGl.h"
#include "fish/FishDrawing.h"
#include "fish/FishVertexCollector.h"
#include "fish/GlVertexSink.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

struct Vertex {
    float x, y, z;
};

// Every vertex of what `draw` draws, in world units, read back through
// GL's feedback mode under an orthographic view of +-kReach.
constexpr float kReach = 4;
constexpr int kViewport = 1000;

std::vector<Vertex> drawnVertices(const std::function<void()>& draw) {
    static GLfloat buffer[400000];
    glViewport(0, 0, kViewport, kViewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kReach, kReach, -kReach, kReach, -kReach, kReach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFeedbackBuffer(GLsizei(std::size(buffer)), GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    const int used = glRenderMode(GL_RENDER);
    EXPECT_GT(used, 0) << "feedback buffer overflow";

    auto world = [](const GLfloat* w) {
        return Vertex{(w[0] / (kViewport / 2.0f) - 1) * kReach, (w[1] / (kViewport / 2.0f) - 1) * kReach,
                      -(2 * w[2] - 1) * kReach};
    };
    std::vector<Vertex> vertices;
    for (int i = 0; i < used;) {
        const GLfloat token = buffer[i++];
        if (token == GL_POLYGON_TOKEN) {
            const int n = int(buffer[i++]);
            for (int v = 0; v < n; ++v, i += 3) vertices.push_back(world(&buffer[i]));
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return vertices;
}

// A pose of a fish at rest: every part where its table puts it.
FishPose restPose(float yaw, int species = 0) {
    FishPose pose;
    for (float& bend : pose.bend) bend = yaw;
    pose.yaw = yaw;
    pose.species = species;
    return pose;
}

std::vector<Vertex> drawnFish(const FishPose& pose) {
    GlVertexSink sink;
    return drawnVertices([&] { drawPose(pose, sink); });
}

class FishDrawingTest : public ::testing::Test {
protected:
    OffscreenGl gl{16, 16};
};

TEST_F(FishDrawingTest, PartRotationIsTheFixedFunctionRotationAboutTheUpAxis) {
    for (float angle : {0.0f, 30.0f, -90.0f, 180.0f, 359.5f, 725.0f}) {
        const PartRotation rotation = partRotation(angle);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(angle, 0, 0, 1);
        GLfloat expected[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, expected);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(rotation.m[i], expected[i], 1e-6) << angle << ", m" << i;
    }
}

// The CPU collector gathers what OpenGL is given: the same vertices, in
// the same order, where GL puts them, for poses bent, waving, pitched,
// open-mouthed and placed in the tank, from a starting matrix.
TEST_F(FishDrawingTest, TheCollectorGathersTheVerticesOpenGlDraws) {
    FishPose curved = restPose(40, 3);
    for (int k = 0; k < 18; ++k) curved.bend[k] = 40 - 1.5f * float(k);
    for (int k = 5; k < 18; ++k) curved.wave[k] = 0.004f * float(k - 5);
    for (int k = 0; k < 4; ++k) curved.lowerJaw[k] = 0.01f * float(k);
    for (int k = 0; k < 27; ++k) curved.tailRipple[k] = 0.02f;
    curved.pitch = 25;
    curved.size = 4;
    curved.eyeRoll = 0.006f;
    FishPose placed = restPose(-120, 4);
    placed.x = 0.5f, placed.y = -0.25f, placed.z = 0.25f;
    placed.pitch = -10;

    for (const FishPose& pose : {curved, placed}) {
        // A turn of the whole view first, as the frame's camera would be.
        const std::vector<Vertex> seen = drawnVertices([&] {
            glRotatef(20, 0, 1, 0);
            GlVertexSink sink;
            drawFishAt(pose, sink);
        });
        FishVertexCollector collector;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(20, 0, 1, 0);
        float start[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, start);
        collector.reset(start);
        drawFishAt(pose, collector);

        ASSERT_EQ(collector.vertexCount(), FishVertexCollector::kMaxVertices);
        ASSERT_EQ(collector.stripCount(), FishVertexCollector::kMaxStrips);
        EXPECT_EQ(collector.vertexCount(), 970);  // 576 of the body and 394 of the other parts
        // Quad strips reach feedback as two triangles a quad, in an order of
        // GL's choosing: each quad's six corners are its four vertices.
        int quads = 0;
        for (int i = 0; i < collector.stripCount(); ++i) quads += collector.strip(i).count / 2 - 1;
        ASSERT_EQ(int(seen.size()), quads * 6);
        auto near = [](const FishVertexCollector::Vertex& v, const Vertex& g) {
            return std::fabs(v.x - g.x) < 2e-3 && std::fabs(v.y - g.y) < 2e-3 && std::fabs(v.z - g.z) < 2e-3;
        };
        int next = 0;
        for (int i = 0; i < collector.stripCount(); ++i) {
            const FishVertexCollector::Strip& strip = collector.strip(i);
            for (int q = 0; q + 3 < strip.count; q += 2, next += 6) {
                bool used[4] = {};
                for (int corner = 0; corner < 6; ++corner) {
                    const Vertex& g = seen[next + corner];
                    bool found = false;
                    for (int k = 0; k < 4; ++k) {
                        if (near(collector.vertex(strip.first + q + k), g)) used[k] = found = true;
                    }
                    ASSERT_TRUE(found) << "strip " << i << ", quad " << q / 2 << ": (" << g.x << ", " << g.y
                                       << ", " << g.z << ") is none of the collected four";
                }
                for (int k = 0; k < 4; ++k) EXPECT_TRUE(used[k]) << "strip " << i << ", quad " << q / 2;
            }
        }
    }
}

TEST_F(FishDrawingTest, AStraightFishDrawsAsTheRestingFishTurnedByItsHeading) {
    const std::vector<Vertex> ahead = drawnFish(restPose(0));
    ASSERT_GT(ahead.size(), 900u);
    for (float heading : {35.0f, 90.0f, -150.0f}) {
        const std::vector<Vertex> turned = drawnFish(restPose(heading));
        ASSERT_EQ(turned.size(), ahead.size());
        // Model z is up: the heading turns the fish about the world's y axis.
        const float c = std::cos(heading * 0.017453292f), s = std::sin(heading * 0.017453292f);
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            const Vertex& a = ahead[i];
            EXPECT_NEAR(turned[i].x, a.x * c + a.z * s, 2e-3) << heading << ", vertex " << i;
            EXPECT_NEAR(turned[i].y, a.y, 2e-3) << heading << ", vertex " << i;
            EXPECT_NEAR(turned[i].z, -a.x * s + a.z * c, 2e-3) << heading << ", vertex " << i;
        }
    }
}

TEST_F(FishDrawingTest, TheWaveMovesBothHalvesOfTheBodyTheSameWay) {
    const std::vector<Vertex> still = drawnFish(restPose(0));
    FishPose waving = restPose(0);
    for (float& w : waving.wave) w = 0.02f;
    const std::vector<Vertex> moved = drawnFish(waving);
    ASSERT_EQ(moved.size(), still.size());

    // Parts riding on the body (body, dorsal, anal and tail fins) shift by
    // size x wave sideways (model y is world -z); the others stay.
    const float shift = -5 * 0.02f;
    int shifted = 0, unshifted = 0;
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_NEAR(moved[i].x, still[i].x, 2e-3);
        EXPECT_NEAR(moved[i].y, still[i].y, 2e-3);
        const float dz = moved[i].z - still[i].z;
        if (std::fabs(dz - shift) < 2e-3) {
            ++shifted;
        } else {
            EXPECT_NEAR(dz, 0, 2e-3) << "vertex " << i << " moved the other way";
            ++unshifted;
        }
    }
    EXPECT_GT(shifted, 576);  // at least the body's both halves
    EXPECT_GT(unshifted, 0);
}

TEST_F(FishDrawingTest, PositivePitchRaisesTheNose) {
    for (float heading : {0.0f, 90.0f, 180.0f, -60.0f}) {
        for (float pitch : {20.0f, -20.0f}) {
            FishPose pose = restPose(heading);
            pose.pitch = pitch;
            const std::vector<Vertex> vertices = drawnFish(pose);
            // The nose is the vertex furthest along the heading.
            const float forwardX = -std::cos(heading * 0.017453292f), forwardZ = std::sin(heading * 0.017453292f);
            const Vertex* nose = &vertices.front();
            for (const Vertex& v : vertices)
                if (v.x * forwardX + v.z * forwardZ > nose->x * forwardX + nose->z * forwardZ) nose = &v;
            EXPECT_GT(pitch > 0 ? nose->y : -nose->y, 0.3f) << "heading " << heading << ", pitch " << pitch;
        }
    }
}

// The tail fin's edge is drawn where the species' own table puts it, and
// species 3 and 4 move it by their tail shape on top.
TEST_F(FishDrawingTest, OnlySpeciesThreeAndFourReshapeTheirTailFinsEdge) {
    // Body, jaws, dorsal, pectorals, pelvics and anal fin come first.
    const int tailStrip = 2 * (fish_mesh::bodyLines - 1) + 2 * (fish_mesh::LowerJaw::rows - 1) +
                          2 * (fish_mesh::UpperJaw::rows - 1) + 1 + 2 + 2 + 1;
    for (int species = 0; species < 14; ++species) {
        const FishPose pose = restPose(0, species);
        FishVertexCollector collector;
        drawPose(pose, collector);
        const FishVertexCollector::Strip& strip = collector.strip(tailStrip);
        ASSERT_EQ(strip.count, 2 * fish_mesh::TailEdge::columns);
        float moved = 0;
        for (int k = 0; k < fish_mesh::TailEdge::columns; ++k) {
            const float drawnX = collector.vertex(strip.first + 2 * k).x;
            const float tableX = pose.size * fish_mesh::meshOf(species).tailEdge.position[0][k][0];
            EXPECT_NEAR(drawnX - tableX, tailShape(species, k, pose.size), 1e-4)
                << species << ", k " << k;
            moved = std::max(moved, std::fabs(drawnX - tableX));
        }
        if (species == 3 || species == 4) {
            EXPECT_GT(moved, 0.3f) << species;
        } else {
            EXPECT_EQ(moved, 0) << species;
        }
    }
}

// Side views of every species at rest, white on black: which pixels each
// fish covers.
class SpeciesSilhouetteTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 700, kHeight = 500;
    static constexpr float kUnitsPerPixel = 0.016f;

    struct Silhouette {
        std::vector<bool> covered;
        int area = 0;
        int left = kWidth, right = -1, bottom = kHeight, top = -1;
        float heightOverLength() const { return float(top - bottom + 1) / float(right - left + 1); }
    };

    Silhouette silhouetteOf(int species) {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kWidth / 2 * kUnitsPerPixel, kWidth / 2 * kUnitsPerPixel,
                -kHeight / 2 * kUnitsPerPixel, kHeight / 2 * kUnitsPerPixel, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        GlVertexSink sink;
        drawPose(restPose(0, species), sink);
        const std::vector<std::uint8_t> rgba = gl.pixels();
        Silhouette s;
        s.covered.resize(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (rgba[(std::size_t(y) * kWidth + x) * 4] < 128) continue;
                s.covered[std::size_t(y) * kWidth + x] = true;
                ++s.area;
                s.left = std::min(s.left, x), s.right = std::max(s.right, x);
                s.bottom = std::min(s.bottom, y), s.top = std::max(s.top, y);
            }
        return s;
    }

    OffscreenGl gl{kWidth, kHeight};
};

TEST_F(SpeciesSilhouetteTest, EverySpeciesShowsItsOwnOutline) {
    std::vector<Silhouette> all;
    for (int species = 0; species < 14; ++species) {
        all.push_back(silhouetteOf(species));
        const Silhouette& s = all.back();
        ASSERT_GT(s.area, 0) << species;
        EXPECT_GT(s.left, 0) << species << ": the whole fish is in view";
        EXPECT_LT(s.right, kWidth - 1) << species;
        EXPECT_GT(s.bottom, 0) << species;
        EXPECT_LT(s.top, kHeight - 1) << species;
    }
    // No two species share a body: their outlines differ by a good share
    // of what either covers.
    for (int a = 0; a < 14; ++a)
        for (int b = a + 1; b < 14; ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < all[a].covered.size(); ++i)
                differ += all[a].covered[i] != all[b].covered[i];
            EXPECT_GT(differ, std::min(all[a].area, all[b].area) / 10) << a << " and " << b;
        }
    // Disc against slender fish, whole outline with fins.
    constexpr int kDiscus = 6, kNeon = 7, kKoi = 9;
    EXPECT_GT(all[kDiscus].heightOverLength(), 1.6f * all[kNeon].heightOverLength());
    EXPECT_GT(all[kDiscus].heightOverLength(), 1.6f * all[kKoi].heightOverLength());
    // The neon tetra looks the smallest fish in the tank.
    for (int species = 0; species < 14; ++species)
        if (species != kNeon) {
            EXPECT_LT(all[kNeon].area, 0.8f * all[species].area)
                << species << ": " << all[species].area;
        }
}

TEST(FishTail, LongTailPeaksInTheMiddleAndShortTailIsCutInWithTwoSpikes) {
    struct Case {
        int species, k;
        float expected;  // for a fish of size 5
    };
    for (const Case& c : {Case{3, 0, 0}, Case{3, 12, 0.6f}, Case{3, 13, 0.7f}, Case{3, 26, 0.05f},
                          Case{4, 13, -0.56f}, Case{4, 4, 0.4f}, Case{4, 22, 0.4f}, Case{4, 21, -0.24f},
                          Case{0, 13, 0}, Case{13, 13, 0}})
        EXPECT_NEAR(tailShape(c.species, c.k, 5), c.expected, 1e-5) << c.species << ", k " << c.k;
}

}  // namespace
