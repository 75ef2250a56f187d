// Picking on the CPU against OpenGL's selection mode, which it replaces:
// over many seeded clicks at two screen sizes, on fourteen posed fish of
// every size and on the strips at many sweep positions, both must find the
// same hits. Selection mode is the reference here only.
#include "FishGlTesting.h"
#include "OffscreenGl.h"
#include "fish/FishPicking.h"
#include "fish/FishTank.h"
#include "fish/GlVertexSink.h"
#include "fish/PickStrips.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>

namespace {

using platform::RandomSource;

// A screen size with tank bounds for it. The two sizes differ only in the x extent of the bounds,
// 59 against 49.
struct Screen {
    int width, height;
    TankBounds bounds;  // the tank's for the screen, widened
};
constexpr Screen kWide{1920, 1080, {-59, 59, 21, -21, -50}};
constexpr Screen kFourThree{1024, 768, {-49, 49, 21, -21, -50}};

// The names hit by a selection pass of `draw` (which loads a name before
// each candidate) through a square window of `window` pixels around the
// mouse, with the projection in force: one bit a name.
template <typename Draw>
std::uint64_t selectedNames(std::int32_t mouseX, std::int32_t mouseY, double window, Draw&& draw) {
    // Static so the 512-entry buffer is not rebuilt for each pass; if a pass overflows it,
    // glRenderMode returns a negative count, which the check below reports.
    static GLuint buffer[512];
    GLdouble frameProjection[16];
    // The frame's projection and viewport are read before selection starts, so the pick matrix can
    // be put in front of the projection the frame uses.
    glGetDoublev(GL_PROJECTION_MATRIX, frameProjection);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The modelview is pushed so that anything draw() does to it is undone once the pass ends.
    glPushMatrix();
    glSelectBuffer(GLsizei(std::size(buffer)), buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // One entry is pushed on the name stack so that draw() can replace it with glLoadName for each
    // candidate.
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Mouse y grows downward and GL window y grows upward, so y is flipped against the viewport
    // height; gluPickMatrix then narrows the view to a window-by-window square around that point.
    gluPickMatrix(mouseX, viewport[3] - mouseY, window, window, viewport);
    glMultMatrixd(frameProjection);
    glMatrixMode(GL_MODELVIEW);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Going back to render mode ends the pass and returns the number of hit records written.
    const int hits = glRenderMode(GL_RENDER);
    glPopMatrix();
    EXPECT_GE(hits, 0) << "select buffer overflow";
    std::uint64_t names = 0;
    const GLuint* record = buffer;
    for (int h = 0; h < hits; ++h) {
        // A hit record holds its name count, the least and greatest depth, then the names. The
        // last name is the one loaded for the candidate, and it sets a single bit, so names must
        // stay below 64.
        if (record[0] > 0) names |= std::uint64_t(1) << record[3 + record[0] - 1];
        record += 3 + record[0];
    }
    return names;
}

// Draws one strip's four corners as a single GL quad, the shape hitsQuad tests on the CPU.
void drawStripForSelection(const StripQuad& quad) {
    glBegin(GL_QUADS);
    for (const PickFrustum::Point& p : quad) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

// The low `count` bits as text, lowest name first: names 0b101 with count 4 give "1.1.".
std::string bits(std::uint64_t names, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (names >> i) & 1 ? '1' : '.';
    return s;
}

// Fourteen fish, one of each species, scattered through the tank and
// nearer the eye, at every size, heading and pitch.
FishPopulation everySpecies() {
    FishPopulation population;
    // One of each species, so rosterOf yields kSpeciesCount slots and slot i is also name i in
    // both pickers.
    for (int s = 0; s < kSpeciesCount; ++s) population.counts[s] = 1;
    return population;
}

void scatter(FishTank& tank, std::mt19937& rng, const TankBounds& bounds) {
    std::uniform_real_distribution<float> unit(0, 1);
    for (Fish& f : tank.fish) {
        // x stays 10 units inside each side of the bounds; for kWide's -59 to 59 that is -49 to
        // 49.
        f.x = bounds.xMin + 10 + unit(rng) * (bounds.xMax - bounds.xMin - 20);
        f.y = -18 + unit(rng) * 36;
        f.z = -115 + unit(rng) * 101;  // from far behind the tank to 4 units before the eye
        f.yaw = f.targetYaw = unit(rng) * 360;
        f.pitch = f.targetPitch = -30 + unit(rng) * 60;
        // Truncation gives whole sizes starting at 4.
        f.size = float(4 + int(unit(rng) * 3));
    }
}

struct Sweep {
    Screen screen;
    std::uint32_t seed;
};

// Lets gtest print a parameter as its screen size and seed when a test fails.
void PrintTo(const Sweep& sweep, std::ostream* out) {
    *out << sweep.screen.width << "x" << sweep.screen.height << ", seed " << sweep.seed;
}

class PickingEquivalence : public ::testing::TestWithParam<Sweep> {
protected:
    // Each test gets a GL context of its parameter's size and a matching frame view, so mouseAt
    // and the pick frustums work on that screen.
    void SetUp() override {
        const Screen& s = GetParam().screen;
        gl = std::make_unique<OffscreenGl>(s.width, s.height);
        useFrameView(s.width, s.height);
    }

    // A click: a quarter anywhere on the screen (and a little beyond its
    // edges), a quarter near the middle of a fish, half of them with the
    // window's edge close to a point of a fish's outline or inside.
    void chooseClick(const FishPose (&poses)[kSpeciesCount], const FishVertexCollector* collected,
                     std::int32_t& x, std::int32_t& y) {
        const Screen& s = GetParam().screen;
        std::uniform_int_distribution<int> kind(0, 3), fish(0, kSpeciesCount - 1);
        // Of the four kinds, 2 and 3 both fall to the default branch, which is how half the clicks
        // land near an outline vertex.
        switch (kind(rng)) {
        case 0:
            // The range runs 10 pixels past each edge, so clicks whose window is partly off screen
            // are tried too.
            x = std::uniform_int_distribution<int>(-10, s.width + 10)(rng);
            y = std::uniform_int_distribution<int>(-10, s.height + 10)(rng);
            return;
        case 1: {
            const FishPose& pose = poses[fish(rng)];
            const MousePoint middle = mouseAt(pose.x, pose.y, pose.z);
            std::uniform_int_distribution<int> near(-50, 50);
            x = std::int32_t(middle.x) + near(rng);
            y = std::int32_t(middle.y) + near(rng);
            return;
        }
        default: {
            // The vertex comes from what the collector gathered while the fish was drawn, so the
            // click sits near geometry that was actually produced.
            const FishVertexCollector& f = collected[fish(rng)];
            const FishVertexCollector::Vertex& v =
                f.vertex(std::uniform_int_distribution<int>(0, f.vertexCount() - 1)(rng));
            const MousePoint point = mouseAt(v.x, v.y, v.z);
            std::uniform_int_distribution<int> near(-12, 12);
            x = std::int32_t(point.x) + near(rng);
            y = std::int32_t(point.y) + near(rng);
            return;
        }
        }
    }

    // Held by pointer so that SetUp can make it once the parameter's size is known.
    std::unique_ptr<OffscreenGl> gl;
    std::mt19937 rng{GetParam().seed};
};

// Each fish's hits and each strip's, for every click; any difference fails
// with the click that shows it.
TEST_P(PickingEquivalence, TheCpuHitsAreThoseOfSelectionMode) {
    const Sweep& sweep = GetParam();
    const Screen& screen = sweep.screen;
    // 20 scenes of 25 clicks is 500 clicks per parameter, so four seeds make 2000 for each screen
    // size.
    constexpr int kScenes = 20, kClicksPerScene = 25;
    // The tank has its own random source; rng only chooses places, frame counts, sweeps and
    // clicks.
    RandomSource random = RandomSource::seeded(sweep.seed);
    FishTank tank(random);
    tank.layout(screen.bounds, random);
    const FishPopulation population = everySpecies();
    const TankRoster roster = rosterOf(population);
    ASSERT_EQ(roster.count, kSpeciesCount);

    // Each collector keeps the vertices of one fish's pose. They serve the CPU hit test and the
    // choice of clicks.
    auto collectors = std::make_unique<FishVertexCollector[]>(kSpeciesCount);
    FishPose poses[kSpeciesCount];
    GlVertexSink sink;
    int fishClicks = 0, fishHits = 0, columnHits = 0, rowHits = 0, differences = 0;
    for (int scene = 0; scene < kScenes; ++scene) {
        // New places, then a few frames so that bodies bend into turns.
        scatter(tank, rng, screen.bounds);
        const int frames = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int f = 0; f < frames; ++f) tank.advanceFish(population, FishInteraction::Touch, random);
        for (int i = 0; i < kSpeciesCount; ++i) {
            // swimFish hands each pose to the callback. Keeping the pose means the shape collected
            // for the CPU is the same one drawn again for selection.
            tank.fish[i].swimFish(roster.species[i], random, [&](const FishPose& pose) { poses[i] = pose; });
            collectors[i].reset();
            drawFishAt(poses[i], collectors[i]);
        }
        const int sweeps = std::uniform_int_distribution<int>(1, 25)(rng);
        // One to 25 sweeps leave the pick columns and rows at a random point of their sweep before
        // the clicks.
        for (int k = 0; k < sweeps; ++k) tank.sweepStrips();

        for (int click = 0; click < kClicksPerScene; ++click) {
            std::int32_t x = 0, y = 0;
            chooseClick(poses, collectors.get(), x, y);
            // Each fish is drawn under its own name through GlVertexSink, so bit i is set when
            // fish i falls inside the fish window.
            const std::uint64_t glFish = selectedNames(x, y, FishPicking::fishWindow, [&] {
                for (int i = 0; i < kSpeciesCount; ++i) {
                    glLoadName(GLuint(i));
                    drawFishAt(poses[i], sink);
                }
            });
            // The CPU side tests the collected vertices against a frustum built from the same
            // click and window size.
            const PickFrustum fishFrustum = frustumAroundMouse(x, y, FishPicking::fishWindow);
            std::uint64_t cpuFish = 0;
            for (int i = 0; i < kSpeciesCount; ++i)
                if (fishHit(collectors[i], fishFrustum)) cpuFish |= std::uint64_t(1) << i;

            // Columns and rows get separate passes with the feed window, because their names
            // overlap and a name must stand for one kind of strip only.
            const std::uint64_t glColumns = selectedNames(x, y, FishPicking::feedWindow, [&] {
                for (int c = 0; c < FishTank::columnStrips; ++c) {
                    glLoadName(GLuint(c));
                    drawStripForSelection(columnStripQuad(tank.pickColumns[c]));
                }
            });
            const std::uint64_t glRows = selectedNames(x, y, FishPicking::feedWindow, [&] {
                for (int r = 0; r < FishTank::rowStrips; ++r) {
                    glLoadName(GLuint(r));
                    drawStripForSelection(rowStripQuad(tank.pickRows[r]));
                }
            });
            const PickFrustum feedFrustum = frustumAroundMouse(x, y, FishPicking::feedWindow);
            std::uint64_t cpuColumns = 0, cpuRows = 0;
            for (int c = 0; c < FishTank::columnStrips; ++c) {
                const StripQuad q = columnStripQuad(tank.pickColumns[c]);
                if (feedFrustum.hitsQuad(q[0], q[1], q[2], q[3])) cpuColumns |= std::uint64_t(1) << c;
            }
            for (int r = 0; r < FishTank::rowStrips; ++r) {
                const StripQuad q = rowStripQuad(tank.pickRows[r]);
                if (feedFrustum.hitsQuad(q[0], q[1], q[2], q[3])) cpuRows |= std::uint64_t(1) << r;
            }

            // A click with any mismatch counts once, and the report shows the GL and CPU bits for
            // fish, columns and rows together.
            if (glFish != cpuFish || glColumns != cpuColumns || glRows != cpuRows) {
                ++differences;
                ADD_FAILURE() << screen.width << "x" << screen.height << " seed " << sweep.seed << " scene "
                              << scene << " click " << click << " at (" << x << ", " << y << ")\n"
                              << "  fish    GL " << bits(glFish, kSpeciesCount) << " CPU "
                              << bits(cpuFish, kSpeciesCount) << "\n"
                              << "  columns GL " << bits(glColumns, FishTank::columnStrips) << " CPU "
                              << bits(cpuColumns, FishTank::columnStrips) << "\n"
                              << "  rows    GL " << bits(glRows, FishTank::rowStrips) << " CPU "
                              << bits(cpuRows, FishTank::rowStrips);
            }
            // These counts use the GL results: clicks that hit anything, and for fish also the
            // number of fish hit.
            fishClicks += glFish != 0;
            fishHits += __builtin_popcountll(glFish);
            columnHits += glColumns != 0;
            rowHits += glRows != 0;
        }
    }
    const int clicks = kScenes * kClicksPerScene;
    std::printf("%dx%d seed %u: %d clicks, %d on fish (%d fish hit), %d on a column, %d on a row, "
                "%d differences\n",
                screen.width, screen.height, sweep.seed, clicks, fishClicks, fishHits, columnHits, rowHits,
                differences);
    // The clicks must reach fish and strips often for the comparison to
    // mean anything.
    EXPECT_GT(fishClicks, clicks / 3);
    EXPECT_GT(columnHits, clicks / 4);
    EXPECT_GT(rowHits, clicks / 10);
}

// 2000 clicks a screen size, in four runs that each keep the memory
// selection mode holds on to small.
INSTANTIATE_TEST_SUITE_P(Screens, PickingEquivalence,
                         ::testing::Values(Sweep{kWide, 1}, Sweep{kWide, 2}, Sweep{kWide, 3},
                                           Sweep{kWide, 4}, Sweep{kFourThree, 5},
                                           Sweep{kFourThree, 6}, Sweep{kFourThree, 7},
                                           Sweep{kFourThree, 8}),
                         [](const auto& test) {
                             // Names the cases like 1920x1080_1.
                             return std::to_string(test.param.screen.width) + "x" +
                                    std::to_string(test.param.screen.height) + "_" +
                                    std::to_string(test.param.seed);
                         });

// The picking that selection mode did, kept here as the reference: each
// fish drawn in a selection pass of its own until one is hit. The slot of
// the fish hit, or -1.
int pickFishBySelection(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& buttonDown,
                         FishInteraction interaction, const FishPopulation& population,
                         RandomSource& random) {
    // With no press pending nothing is picked; a pending press is used up even when no fish is
    // hit.
    if (!buttonDown) return -1;
    buttonDown = false;
    GlVertexSink sink;
    const TankRoster roster = rosterOf(population);
    // Fish are tried in slot order and the first hit ends the search. Only the lowest hit slot
    // responds, and the fish after it are not swum, so they draw no random numbers.
    for (int i = 0; i < roster.count; ++i) {
        Fish& f = tank.fish[i];
        const std::uint64_t hit = selectedNames(mouseX, mouseY, FishPicking::fishWindow, [&] {
            f.swimFish(roster.species[i], random, [&](const FishPose& pose) { drawFishAt(pose, sink); });
        });
        if (hit == 0) continue;
        f.respondTo(interaction, random);
        return i;
    }
    return -1;
}

// The lowest name hit, or -1.
int lowestName(std::uint64_t names) { return names == 0 ? -1 : __builtin_ctzll(names); }

// Sweeps the strips on every call, pending request or not. It then takes the lowest-named column
// and row hit, or -1 for none, and the request stays pending unless resolveFeedClick accepts the
// pair.
void pickFeedBySelection(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& feedRequest,
                         RandomSource& random) {
    tank.sweepStrips();
    if (!feedRequest) return;
    const int column = lowestName(selectedNames(mouseX, mouseY, FishPicking::feedWindow, [&] {
        for (int c = 0; c < FishTank::columnStrips; ++c) {
            glLoadName(GLuint(c));
            drawStripForSelection(columnStripQuad(tank.pickColumns[c]));
        }
    }));
    const int row = lowestName(selectedNames(mouseX, mouseY, FishPicking::feedWindow, [&] {
        for (int r = 0; r < FishTank::rowStrips; ++r) {
            glLoadName(GLuint(r));
            drawStripForSelection(rowStripQuad(tank.pickRows[r]));
        }
    }));
    if (tank.resolveFeedClick(column, row, random)) feedRequest = false;
}

// Two tanks that were the same are still the same, fish by fish and flake
// by flake, down to the bit.
void expectSameTanks(const FishTank& a, const FishTank& b, const std::string& when) {
    // Floats are compared exactly because both tanks must have taken identical steps with
    // identical draws.
    for (int i = 0; i < FishTank::poolSize; ++i) {
        const Fish& f = a.fish[i];
        const Fish& g = b.fish[i];
        const float fa[] = {f.x, f.y, f.z, f.yaw, f.pitch, f.targetYaw, f.targetPitch, f.size, f.speed,
                            f.wavePhase, f.eyeRoll, f.noseX, f.noseY, f.noseZ};
        const float ga[] = {g.x, g.y, g.z, g.yaw, g.pitch, g.targetYaw, g.targetPitch, g.size, g.speed,
                            g.wavePhase, g.eyeRoll, g.noseX, g.noseY, g.noseZ};
        for (std::size_t k = 0; k < std::size(fa); ++k)
            ASSERT_EQ(fa[k], ga[k]) << when << ": fish " << i << ", value " << k;
        ASSERT_EQ(f.turnCounter, g.turnCounter) << when << ": fish " << i;
        ASSERT_EQ(f.wanderCounter, g.wanderCounter) << when << ": fish " << i;
        ASSERT_EQ(f.wallCode, g.wallCode) << when << ": fish " << i;
    }
    for (int k = 0; k < FishTank::flakeSlots; ++k) {
        const FoodFlake& f = a.flakes[k];
        const FoodFlake& g = b.flakes[k];
        ASSERT_EQ(f.isActive(), g.isActive()) << when << ": flake " << k;
        ASSERT_EQ(f.dropX, g.dropX) << when << ": flake " << k;
        ASSERT_EQ(f.dropY, g.dropY) << when << ": flake " << k;
    }
    ASSERT_EQ(a.xLatched, b.xLatched) << when;
    ASSERT_EQ(a.yLatched, b.yLatched) << when;
    ASSERT_EQ(a.latchedX, b.latchedX) << when;
    ASSERT_EQ(a.latchedY, b.latchedY) << when;
    ASSERT_EQ(a.pickColumns[0][0], b.pickColumns[0][0]) << when;
    ASSERT_EQ(a.pickRows[0][1], b.pickRows[0][1]) << when;
}

// Whole passes on twin tanks, one picked on the CPU and one by selection
// mode: the same fish respond, the same flakes drop, and every fish tried
// takes the same step with the same random numbers.
TEST(PickingPasses, LeaveTheTankAsSelectionModeDid) {
    const Screen screen = kWide;
    OffscreenGl gl(screen.width, screen.height);
    useFrameView(screen.width, screen.height);
    // Twin sources on one seed, plus rng re-seeded before the second scatter, make both tanks
    // start the same.
    RandomSource randomCpu = RandomSource::seeded(9), randomGl = RandomSource::seeded(9);
    FishTank cpu(randomCpu), reference(randomGl);
    cpu.layout(screen.bounds, randomCpu);
    reference.layout(screen.bounds, randomGl);
    cpu.initFlakes(randomCpu);
    reference.initFlakes(randomGl);
    std::mt19937 rng(9);
    scatter(cpu, rng, screen.bounds);
    // Re-seeding replays the same draws, so the reference gets exactly the places the CPU tank
    // got.
    rng.seed(9);
    scatter(reference, rng, screen.bounds);
    const FishPopulation population = everySpecies();
    FishPicking picking;

    std::uniform_int_distribution<int> fish(0, kSpeciesCount - 1), near(-40, 40), frames(0, 5);
    int picked = 0;
    using enum FishInteraction;
    for (int click = 0; click < 240; ++click) {
        // Interactions cycle through Touch, ZoomIn and ZoomOut from one click to the next.
        const FishInteraction interaction = click % 3 == 0 ? Touch : click % 3 == 1 ? ZoomIn : ZoomOut;
        // The target and offsets come from rng, not from the tanks' sources, so both pickers see
        // the same click without their own draws being disturbed.
        const Fish& target = cpu.fish[fish(rng)];
        const MousePoint middle = mouseAt(target.x, target.y, target.z);
        const std::int32_t x = std::int32_t(middle.x) + near(rng), y = std::int32_t(middle.y) + near(rng);
        bool downCpu = true, downGl = true;
        picking.runFishPicking(cpu, x, y, downCpu, interaction, population, randomCpu);
        picked += pickFishBySelection(reference, x, y, downGl, interaction, population, randomGl) >= 0;
        ASSERT_EQ(downCpu, downGl);
        // Equal draw counts show that both pickers swam the same fish before stopping.
        ASSERT_EQ(randomCpu.drawn(), randomGl.drawn()) << "click " << click;
        expectSameTanks(cpu, reference, "click " + std::to_string(click));
        // A few frames between clicks move the tanks on, and they must stay in step.
        for (int f = frames(rng); f > 0; --f) {
            cpu.advanceFish(population, interaction, randomCpu);
            reference.advanceFish(population, interaction, randomGl);
        }
    }

    int dropped = 0;
    for (int click = 0; click < 60; ++click) {
        const std::int32_t x = std::uniform_int_distribution<int>(0, screen.width)(rng);
        const std::int32_t y = std::uniform_int_distribution<int>(0, screen.height)(rng);
        bool requestCpu = true, requestGl = true;
        // A feed request can take several frames to resolve. Up to 30 frames run until the CPU
        // side drops food, and the tanks are compared after each one.
        for (int frame = 0; frame < 30 && requestCpu; ++frame) {
            picking.runFeedPicking(cpu, x, y, requestCpu, randomCpu);
            pickFeedBySelection(reference, x, y, requestGl, randomGl);
            ASSERT_EQ(requestCpu, requestGl) << "feed click " << click << ", frame " << frame;
            expectSameTanks(cpu, reference, "feed click " + std::to_string(click));
            cpu.advanceFlakes(randomCpu);
            reference.advanceFlakes(randomGl);
        }
        dropped += !requestCpu;
    }
    ASSERT_EQ(randomCpu.drawn(), randomGl.drawn());
    std::printf("240 fish clicks, %d on a fish; %d of 60 feed clicks dropped food\n", picked, dropped);
    EXPECT_GT(picked, 60);
    EXPECT_GT(dropped, 20);
}

}  // namespace
