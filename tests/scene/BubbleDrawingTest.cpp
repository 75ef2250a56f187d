#include "OffscreenGl.h"
#include "assets/BuiltInPictures.h"
#include "scene/BubbleDrawing.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kSide = 200;
// Close to the eye, so a bubble covers a dozen pixels.
const BubbleStreams::Area kArea{-2.5f, 2.5f, -3, 3, -20};
constexpr float kHalfView = 0.4f * 10;  // scene units from the middle to an edge at z = -20

// The frame's camera on a square screen, a dark sea, and a depth buffer
// cleared to the far plane.
void startFrame() {
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4, 0.4, -0.4, 0.4, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0.1f, 0.2f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int brightness(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::size_t at = (std::size_t(y) * kSide + x) * 4;
    return pixels[at] + pixels[at + 1] + pixels[at + 2];
}

// The pixel a scene point in the bubble plane falls on.
int toPixel(float units) { return int(std::lround(kSide / 2 + units / kHalfView * kSide / 2)); }

class BubbleDrawingTest : public ::testing::Test {
protected:
    OffscreenGl gl{kSide, kSide};
    GLuint sprite = 0;
    std::unique_ptr<BubbleStreams> streams = std::make_unique<BubbleStreams>();
    platform::RandomSource random = platform::RandomSource::seeded(9);

    void SetUp() override {
        loadBubbleSprite("", sprite);  // from memory
        ASSERT_NE(sprite, 0u);
    }
};

}  // namespace

TEST_F(BubbleDrawingTest, EachBubbleBrightensItsPlaceAndNothingElse) {
    streams->reset(1, kArea, random);
    startFrame();
    const auto before = gl.pixels();
    glBindTexture(GL_TEXTURE_2D, 0);
    drawBubbles(*streams, sprite, 1);
    const auto after = gl.pixels();

    const BubbleStreams::Bubble& b = streams->bubbles()[0];
    const int cx = toPixel(streams->shownX(b)), cy = toPixel(b.y);
    const int r = int(std::ceil(streams->shownRadius(b) / kHalfView * kSide / 2)) + 1;
    ASSERT_GE(r, 6);
    int brightest = 0, changedOutside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int gain = brightness(after, x, y) - brightness(before, x, y);
            EXPECT_GE(gain, 0);  // added light only
            if (std::abs(x - cx) <= r && std::abs(y - cy) <= r)
                brightest = std::max(brightest, gain);
            else changedOutside += gain != 0;
        }
    EXPECT_GT(brightest, 300);  // the rim shows clearly on dark water
    EXPECT_EQ(changedOutside, 0);
    // The middle of a bubble lets the water through: less light than its rim.
    EXPECT_LT(brightness(after, cx, cy) - brightness(before, cx, cy), brightest / 2);

    // What the frame had in force is back.
    GLint dst = 0, bound = -1;
    GLboolean depthWrites = GL_FALSE;
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(depthWrites, GL_TRUE);
    // And no depth was written where the bubble is.
    float depth = 0;
    glReadPixels(cx, cy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f);
}

TEST_F(BubbleDrawingTest, NoneDrawnForACountOfZeroOrBehindAFish) {
    streams->reset(0, kArea, random);
    startFrame();
    const auto empty = gl.pixels();
    drawBubbles(*streams, sprite, 1);
    EXPECT_TRUE(gl.pixels() == empty);

    // A fish-like opaque quad nearer the eye, drawn first, hides them all.
    streams->reset(200, kArea, random);
    startFrame();
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.2f, 0.1f);
    glBegin(GL_QUADS);
    glVertex3f(-20, -20, -20), glVertex3f(20, -20, -20), glVertex3f(20, 20, -20),
        glVertex3f(-20, 20, -20);
    glEnd();
    const auto covered = gl.pixels();
    drawBubbles(*streams, sprite, 1);
    EXPECT_TRUE(gl.pixels() == covered);

    // No light, no bubbles to see.
    startFrame();
    const auto dark = gl.pixels();
    drawBubbles(*streams, sprite, 0);
    EXPECT_TRUE(gl.pixels() == dark);
}
