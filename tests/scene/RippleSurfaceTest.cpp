/*
 * Tests RippleSurface and its shared lookup tables. ReferenceRipples applies the ripple rules
 * directly, with a 32 by 32 grid of texture coordinates and 100 slots, summing every slot's push
 * into every vertex. The fast step, the plain stepEveryVertexAndSlot and the reference are fed the
 * same drops and compared bit for bit. A drop takes the first free slot, starts at age 4 and stays
 * busy until its age reaches a life set by its distance to the farthest grid corner. Other tests
 * check known table entries, lifetimes, what happens when all slots are full, mirror symmetry, and
 * that draw sends rest coordinates right after a resize.
 */
#include "OffscreenGl.h"
#include "platform/RandomSource.h"
#include "scene/RippleSurface.h"
#include "scene/RippleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different and any rounding
// difference is caught.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ripple rules written out the plain way, from their description and
// nothing of RippleSurface's: tables, resize, drop and step.
class ReferenceRipples {
public:
    // Width and height are clamped to at least 1 so drop never divides by zero. Free slots start
    // with life 0 and an age of the screen diagonal plus 256. Where age minus a vertex's radius is
    // 255 or more, the amplitude index clamps to the zero entry, so on large screens idle slots
    // move nothing. On tiny screens, though, they can still reach the far corners.
    ReferenceRipples(int w, int h) {
        buildTables();
        width = std::max(w, 1);
        height = std::max(h, 1);
        const int diagonal = int(std::sqrt(double(w) * w + double(h) * h));
        for (int k = 0; k < 100; ++k) cx[k] = cy[k] = life[k] = 0, age[k] = diagonal + 256;
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) s[i][j] = s0[i][j] = float(i) / 31, t[i][j] = t0[i][j] = float(j) / 31;
    }

    // Takes the first slot whose age has reached its life; with every slot busy the drop is lost.
    // Pixels map to cells by x / width x 32, clamped to 0..31, so drops off the screen land on an
    // edge cell: x 512 of 1024 gives cell 16, and x -40 gives cell 0.
    void drop(int x, int y) {
        int k = 0;
        while (k < 100 && age[k] < life[k]) ++k;
        if (k == 100) return;
        cx[k] = std::clamp(int(double(x) / width * 32), 0, 31);
        cy[k] = std::clamp(int(double(y) / height * 32), 0, 31);
        age[k] = 4;
        life[k] = reach(cx[k], cy[k]) / 5;
    }

    // Ages every slot first, free ones included, then rebuilds each vertex from its rest
    // coordinate. The slot pushes are added in slot order, and the sum is rounded to float after
    // each slot; results match bit for bit only with that same order and rounding.
    void step() {
        for (int& a : age) ++a;
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                s[i][j] = s0[i][j];
                t[i][j] = t0[i][j];
                for (int k = 0; k < 100; ++k) {
                    const int di = i - cx[k], dj = j - cy[k];
                    // A vertex on the drop's row or column takes sign +1, but there the direction
                    // entry for a zero offset is 0, so that choice adds nothing.
                    const int si = di < 0 ? -1 : 1, sj = dj < 0 ? -1 : 1;
                    const int a = std::abs(di), b = std::abs(dj);
                    // The wave front moves one radius unit per step. A vertex the front has not
                    // reached clamps to index 0, and one it passed long ago clamps to 255; both
                    // entries are zero.
                    const int n = std::clamp(age[k] - r[a][b], 0, 255);
                    // Strength falls with the square of age, from 1 at age 0 to 0 at age 256; 0.02
                    // is a float constant widened to double, which keeps the float's rounding.
                    const double fade = 1 - age[k] * 0.00390625;
                    const double strength = fade * fade * double(0.02f);
                    s[i][j] = float(s[i][j] + si * strength * dx[a][b] * amplitude[n]);
                    t[i][j] = float(t[i][j] + sj * strength * dy[a][b] * amplitude[n]);
                }
            }
        }
    }

    // A slot is busy while its age is below its life; a slot that was never used has life 0 and is
    // free.
    bool busy(int k) const { return age[k] < life[k]; }

    int width, height;
    int cx[100], cy[100], age[100], life[100];
    float s[32][32], t[32][32], s0[32][32], t0[32][32];
    double dx[32][32], dy[32][32], amplitude[256];
    int r[32][32];

private:
    // Rounds through text to six significant digits, the precision of the known table entries: 1 /
    // sqrt(2) becomes 0.707107.
    static double sixDigits(double v) {
        std::ostringstream text;
        text << std::setprecision(6) << v;
        return std::stod(text.str());
    }

    // For each grid offset (a, b), dx and dy are the unit direction and r is the distance in grid
    // spans times 800, truncated. For (1, 1): sqrt(2) / 31 x 800 = 36.5, so r is 36. For (0, 31),
    // r is 800, and the zero offset gets no direction.
    void buildTables() {
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) {
                const float x = float(a) / 31, y = float(b) / 31;
                const float l = std::sqrt(x * x + y * y);
                dx[a][b] = l == 0 ? 0 : sixDigits(x / l);
                dy[a][b] = l == 0 ? 0 : sixDigits(y / l);
                r[a][b] = int(l * 800.0f);
            }
        }
        // Entries 0 and 255 are set to zero, so a clamped ring index adds nothing.
        amplitude[0] = amplitude[255] = 0;
        for (int n = 1; n < 255; ++n) {
            const double u = 1 - n / 2047.0;
            amplitude[n] = sixDigits((0.5 - 0.5 * std::cos(u * 2 * 3.1428571 * 18)) * 0.125 * std::pow(u, 8));
        }
    }

    // Finds the distance in cells to the farthest of the corners (0, 0), (32, 0), (32, 32) and (0,
    // 32), scales it by width / 32, adds 42 and truncates; only the width is used. For cell (16,
    // 16) on a width of 1024: sqrt(512) x 0.03125 x 1024 = 724.1, plus 42 gives 766.
    int reach(int gx, int gy) const {
        float farthest = 0;
        for (const auto& [x, y] : {std::pair{0, 0}, {32, 0}, {32, 32}, {0, 32}})
            farthest = std::max(farthest, std::sqrt(float((gx - x) * (gx - x) + (gy - y) * (gy - y))));
        return int(width * (double(farthest) * 0.03125) + 42);
    }
};

// Counts the slots still alive through the surface's public busy query.
int busySlots(const RippleSurface& surface) {
    int busy = 0;
    for (int k = 0; k < RippleSurface::kSlots; ++k) busy += surface.busy(k);
    return busy;
}

}  // namespace

// Spot-checks the direction and radius entries for edge and diagonal offsets, then amplitude
// entries, where entry 55 must be the largest in the whole table.
TEST(RippleTables, MatchTheirKnownEntries) {
    const auto& v = ripple_tables::vectors();
    struct Expected {
        int a, b;
        double dx, dy;
        int r;
    };
    for (const Expected& e : {Expected{0, 1, 0, 1, 25}, {1, 1, 0.707107, 0.707107, 36},
                              {0, 31, 0, 1, 800}, {31, 31, 0.707107, 0.707107, 1131},
                              {0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(e.a) + "," + std::to_string(e.b));
        EXPECT_EQ(v[e.a][e.b].dx, e.dx);
        EXPECT_EQ(v[e.a][e.b].dy, e.dy);
        EXPECT_EQ(v[e.a][e.b].r, e.r);
    }

    const auto& amplitude = ripple_tables::amplitudes();
    EXPECT_EQ(amplitude[0], 0);
    EXPECT_EQ(amplitude[1], 2.96058e-06);
    EXPECT_EQ(amplitude[55], 0.0999838);
    EXPECT_NEAR(amplitude[115], 0.00002, 0.00001);
    EXPECT_EQ(amplitude[254], 0.0185598);
    EXPECT_EQ(amplitude[255], 0);
    for (int n = 0; n < 256; ++n) EXPECT_LE(amplitude[n], amplitude[55]) << n;
}

TEST(RippleSurface, ACentreDropLivesItsReachInSteps) {
    RippleSurface surface;
    surface.resize(1024, 768);
    surface.drop(512, 384);
    // (1024 x (sqrt(512) x 0.03125) + 42) / 5, truncated at each stage.
    EXPECT_EQ(surface.life(0), 153);
    // It starts at age 4, so it is busy for 149 steps.
    for (int step = 0; step < 148; ++step) surface.step();
    // After 148 steps the age is 152, still below the life of 153; the 149th step brings it to 153
    // and frees the slot.
    EXPECT_TRUE(surface.busy(0));
    surface.step();
    EXPECT_FALSE(surface.busy(0));
    // A corner drop must reach the far corner: (1024 x sqrt(2048) / 32 + 42) / 5.
    surface.drop(0, 0);
    // Slot 0 is the first free one again: sqrt(2048) / 32 x 1024 = 1448.2, plus 42 truncates to
    // 1490, and 1490 / 5 gives 298.
    EXPECT_EQ(surface.life(0), 298);
}

TEST(RippleSurface, DropsAreIgnoredWhileEverySlotIsBusy) {
    RippleSurface surface;
    surface.resize(1024, 768);
    // Each drop takes the next free slot, so slots fill in order, and their different positions
    // give them different lives.
    for (int k = 0; k < RippleSurface::kSlots; ++k) surface.drop(10 * k, 7 * k);
    ASSERT_EQ(busySlots(surface), RippleSurface::kSlots);
    std::vector<int> lives;
    for (int k = 0; k < RippleSurface::kSlots; ++k) lives.push_back(surface.life(k));

    surface.drop(0, 0);  // a corner drop would have a different life
    for (int k = 0; k < RippleSurface::kSlots; ++k) EXPECT_EQ(surface.life(k), lives[k]);

    // The shortest-lived ripple frees its slot, and the next drop takes it.
    int first = 0;
    // Picks the first of the shortest lives; counting from age 4, that slot frees after life minus
    // 4 steps.
    for (int k = 0; k < RippleSurface::kSlots; ++k) if (lives[k] < lives[first]) first = k;
    for (int step = 4; step < lives[first]; ++step) surface.step();
    EXPECT_FALSE(surface.busy(first));
    const int busyBefore = busySlots(surface);
    surface.drop(0, 0);
    EXPECT_TRUE(surface.busy(first));
    // The busy count rises by exactly one, so the drop took the freed slot and touched no other.
    EXPECT_EQ(busySlots(surface), busyBefore + 1);
}

// A drop at the middle of 1920 x 1080 lands in cell (16, 16). Across its column, s shifts change
// sign and t shifts stay equal; across its row, t shifts change sign. Offsets stop at 15 because
// row and column 0 have no mirror at 32.
TEST(RippleSurface, DisplacementIsSymmetricAboutTheCentre) {
    RippleSurface surface;
    surface.resize(1920, 1080);
    surface.drop(960, 540);  // grid (16, 16)
    for (int step = 0; step < 60; ++step) surface.step();
    double largest = 0;
    for (int d = 1; d <= 15; ++d) {
        for (int e = -15; e <= 15; ++e) {
            const auto& right = surface.vertex(16 + d, 16 + e);
            const auto& left = surface.vertex(16 - d, 16 + e);
            EXPECT_NEAR(right.s - right.s0, -(left.s - left.s0), 1e-6) << d << "," << e;
            EXPECT_NEAR(right.t - right.t0, left.t - left.t0, 1e-6) << d << "," << e;
            const auto& above = surface.vertex(16 + e, 16 + d);
            const auto& below = surface.vertex(16 + e, 16 - d);
            EXPECT_NEAR(above.t - above.t0, -(below.t - below.t0), 1e-6) << d << "," << e;
            largest = std::max(largest, std::abs(double(right.s) - right.s0));
        }
    }
    EXPECT_GT(largest, 1e-4);  // the ripple did move the picture
}

// The fast step against the plain loop, bit for bit, in the frame's own
// pattern (a drop every step), with every slot busy at random spots, and
// in a small window where even free slots still push a corner about.
TEST(RippleSurface, StepGivesExactlyThePlainLoopsResults) {
    struct Case {
        int width, height;
        bool scatter;  // all slots at random spots at once, rather than one drop a step
    };
    for (const Case c : {Case{1920, 1080, false}, {1024, 768, true}, {64, 48, false}, {800, 600, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto fast = std::make_unique<RippleSurface>();
        auto plain = std::make_unique<RippleSurface>();
        fast->resize(c.width, c.height);
        plain->resize(c.width, c.height);
        platform::RandomSource random = platform::RandomSource::seeded(7);
        int mismatches = 0;
        for (int step = 0; step < 400; ++step) {
            // Scatter cases fill every slot at steps 0, 150 and 300. The other cases drop once a
            // step, so a slot is reused as soon as its ripple ends.
            const int drops = c.scatter ? (step % 150 == 0 ? RippleSurface::kSlots : 0) : 1;
            for (int d = 0; d < drops; ++d) {
                // x spreads 100 pixels past each side, so some drops must clamp to an edge cell.
                // Single drops sit 50 pixels below the middle, as the frame's own do.
                const int x = random.draw() % (c.width + 200) - 100;
                const int y = c.scatter ? random.draw() % c.height : c.height / 2 + 50;
                fast->drop(x, y);
                plain->drop(x, y);
            }
            fast->step();
            plain->stepEveryVertexAndSlot();
            for (int i = 0; i < RippleSurface::kGrid; ++i)
                for (int j = 0; j < RippleSurface::kGrid; ++j)
                    mismatches += !sameBits(fast->vertex(i, j).s, plain->vertex(i, j).s) ||
                                  !sameBits(fast->vertex(i, j).t, plain->vertex(i, j).t);
        }
        EXPECT_EQ(mismatches, 0);
        // Makes sure the ripples really moved the grid, since two surfaces that never moved would
        // also match.
        bool moved = false;
        for (int i = 0; i < RippleSurface::kGrid; ++i)
            for (int j = 0; j < RippleSurface::kGrid; ++j)
                moved |= fast->vertex(i, j).s != fast->vertex(i, j).s0;
        EXPECT_TRUE(moved);
    }
}

// The reference's own tables are the surface's, entry for entry.
TEST(RippleSurface, TablesMatchTheReferenceRules) {
    // Size plays no part in the tables, so a 1 by 1 reference is enough.
    const ReferenceRipples reference(1, 1);
    const auto& v = ripple_tables::vectors();
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            EXPECT_EQ(v[a][b].dx, reference.dx[a][b]) << a << "," << b;
            EXPECT_EQ(v[a][b].dy, reference.dy[a][b]) << a << "," << b;
            EXPECT_EQ(v[a][b].r, reference.r[a][b]) << a << "," << b;
        }
    }
    for (int n = 0; n < 256; ++n) EXPECT_EQ(ripple_tables::amplitudes()[n], reference.amplitude[n]) << n;
}

// Both steps against the reference, bit for bit, over a few hundred frames
// of the frame's own drops (one a frame across the middle) with now and
// then a handful more anywhere, at three screen sizes.
TEST(RippleSurface, BothStepsFollowTheReferenceRules) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1920, 1080}, {1366, 768}, {320, 200}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto fast = std::make_unique<RippleSurface>();
        auto plain = std::make_unique<RippleSurface>();
        auto reference = std::make_unique<ReferenceRipples>(size.width, size.height);
        fast->resize(size.width, size.height);
        plain->resize(size.width, size.height);
        platform::RandomSource random = platform::RandomSource::seeded(29);
        // Frame-style drops at one of nine offsets from the centre; on a screen 320 wide, the
        // offsets of 200 fall off the screen and land on an edge cell.
        constexpr int kOffsets[] = {-200, -150, -100, -50, 0, 50, 100, 150, 200};
        int mismatches = 0, busiest = 0;
        for (int frame = 0; frame < 300; ++frame) {
            std::vector<std::pair<int, int>> drops = {
                {kOffsets[random.draw() % 9] + size.width / 2, size.height / 2 + 50}};
            // Every 40 frames, starting at frame 7, five more drops anywhere on the screen push
            // the number of busy slots up.
            if (frame % 40 == 7)
                for (int d = 0; d < 5; ++d) drops.emplace_back(random.draw() % size.width, random.draw() % size.height);
            for (const auto& [x, y] : drops) {
                fast->drop(x, y);
                plain->drop(x, y);
                reference->drop(x, y);
            }
            fast->step();
            plain->stepEveryVertexAndSlot();
            reference->step();
            int busy = 0;
            for (int k = 0; k < RippleSurface::kSlots; ++k) {
                busy += reference->busy(k);
                // Matching busy flags and lives in every slot show that the surface and the
                // reference put each drop in the same slot.
                mismatches += fast->busy(k) != reference->busy(k) || fast->life(k) != reference->life[k];
            }
            busiest = std::max(busiest, busy);
            for (int i = 0; i < RippleSurface::kGrid; ++i) {
                for (int j = 0; j < RippleSurface::kGrid; ++j) {
                    for (const RippleSurface* surface : {fast.get(), plain.get()}) {
                        mismatches += !sameBits(surface->vertex(i, j).s, reference->s[i][j]) ||
                                      !sameBits(surface->vertex(i, j).t, reference->t[i][j]);
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(busiest, 20) << "many ripples at once";
    }
}

// What draw() sends to GL, caught with feedback: right after a resize,
// even one that follows ripples, every vertex carries its rest coordinate.
TEST(RippleSurface, DrawsUndistortedRightAfterAResize) {
    OffscreenGl gl(62, 62);
    RippleSurface surface;
    surface.resize(1024, 768);
    // Ripples run first, so the second resize has to reset coordinates that were displaced.
    for (int step = 0; step < 30; ++step) surface.drop(512, 400), surface.step();
    surface.resize(1024, 768);

    glViewport(0, 0, 62, 62);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(0.5f, 0.5f, 1);  // keep every vertex clear of the clip planes
    std::vector<GLfloat> buffer(1 << 20);
    // Feedback mode hands back the transformed vertices instead of drawing them; about a million
    // floats is ample room for the grid's polygons.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    surface.draw();
    // Leaving feedback mode returns how many values were written; a negative count would mean the
    // buffer overflowed.
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);

    // Polygons of x, y, z (window), r, g, b, a, s, t, r, q; vertex i, j of the
    // grid lands at window (15.5 + i, 15.5 + j).
    double area = 0;
    for (GLint at = 0; at < used;) {
        ASSERT_EQ(buffer[at], GL_POLYGON_TOKEN);
        const int count = int(buffer[at + 1]);
        const GLfloat* v = &buffer[at + 2];
        for (int k = 0; k < count; ++k, v += 11) {
            // At rest, a vertex's texture coordinate is its grid place, (window position - 15.5) /
            // 31.
            EXPECT_NEAR(v[7], (v[0] - 15.5) / 31, 1e-5);
            EXPECT_NEAR(v[8], (v[1] - 15.5) / 31, 1e-5);
        }
        v = &buffer[at + 2];
        // The area is summed with sign, so the whole square comes out once only if the polygons
        // neither overlap nor leave gaps.
        for (int k = 1; k + 1 < count; ++k)  // fan area
            area += ((v[11 * k] - v[0]) * (v[11 * (k + 1) + 1] - v[1]) -
                     (v[11 * (k + 1)] - v[0]) * (v[11 * k + 1] - v[1])) / 2;
        // Skips the token, the count and count vertices of 11 floats each.
        at += 2 + count * 11;
    }
    EXPECT_NEAR(std::abs(area), 31.0 * 31.0, 1e-2);  // the whole square, once
}
