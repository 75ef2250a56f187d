/*
 * Splits packed colours into bytes, steps the automatic gradient's phase and draws the background
 * quads behind the tank. AutoGradient::advance takes the lock phase on its first call and then
 * adds 0.2 on each frame that is not locked; corners() turns that phase into three colours through
 * sines and cosines at three rates. drawBackgroundQuads hands each switched-on mode's colour to
 * drawQuad as a per-corner lambda.
 */
#include "scene/BackgroundGradient.h"

#include <GL/gl.h>

#include <cmath>

// The low byte is red: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
ColourBytes splitColour(std::int32_t value) {
    return {std::uint8_t(value & 0xFF), std::uint8_t((value >> 8) & 0xFF),
            std::uint8_t((value >> 16) & 0xFF)};
}

void AutoGradient::advance(const AquariumSettings& settings) {
    if (!started_) {
        started_ = true;
        phase_ = settings.backLockPhase;
    }
    // While locked the phase stays where it is, and unlocking resumes from there.
    if (settings.backLocked != 0) return;
    // Wrapped long before the three colour cycles would line up again.
    phase_ += 0.2f;
    // At 0.2 a frame the wrap comes after 50000 frames, where the colours jump back to those of
    // phase 0.
    if (phase_ >= 10000) phase_ = 0;
}

AutoGradient::Corners AutoGradient::corners() const {
    // The rates are about 1/30, 1/25 and 1/17 radian per phase unit. The 1 - cos terms run from 0
    // to 2 and the sin terms from -1 to 1.
    const float a1 = phase_ * 0.033333335f;
    const float a2 = phase_ * 0.04f;
    const float a3 = phase_ * 0.05882353f;
    return {{1 - std::cos(a1), 1 - std::sin(a2), 1 - std::cos(a3)},
            {std::sin(a1), std::cos(a2), std::sin(a3)},
            {std::sin(a1), 1 - std::cos(a2), std::sin(a3)}};
}

namespace {

// The quad's corners, far behind the tank and wider than it.
struct QuadCorners {
    float left, right, bottom, top, z;
};

QuadCorners quadCorners(const TankBounds& tank) {
    // The example xMin -60 gives a left edge of -120, and the bottom, top and depth are tripled.
    return {2 * tank.xMin, 2 * tank.xMax, 3 * tank.yBottom, 3 * tank.yTop, 3 * tank.zBase};
}

// Each corner's colour is set by `colour(corner)` just before its vertex;
// corners run bottom-left, bottom-right, top-right, top-left.
template <typename SetColour>
void drawQuad(const TankBounds& tank, SetColour colour) {
    const QuadCorners q = quadCorners(tank);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    colour(0);
    glVertex3f(q.left, q.bottom, q.z);
    colour(1);
    glVertex3f(q.right, q.bottom, q.z);
    colour(2);
    glVertex3f(q.right, q.top, q.z);
    colour(3);
    glVertex3f(q.left, q.top, q.z);
    glEnd();
    // Without this, the textured drawing that follows would be tinted by the last corner's colour.
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
}

void colourFromBytes(std::int32_t value) {
    const ColourBytes c = splitColour(value);
    glColor3f(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f);
}

}  // namespace

void drawBackgroundQuads(const AquariumSettings& settings, const TankBounds& tank,
                         const AutoGradient& autoGradient) {
    if (settings.backFixed != 0) {
        const ColourBytes c = splitColour(settings.backColor);
        // All four corners share one colour, so the quad is flat.
        drawQuad(tank, [&](int) { glColor3ub(c.red, c.green, c.blue); });
    }
    if (settings.backManual != 0) {
        drawQuad(tank, [&](int corner) {
            // Corners 0 and 1 are the bottom ones, so backColor2 is the bottom colour and
            // backColor1 the top.
            colourFromBytes(corner < 2 ? settings.backColor2 : settings.backColor1);
        });
    }
    if (settings.backAuto != 0) {
        const AutoGradient::Corners c = autoGradient.corners();
        // Indexed by drawQuad's corner order (bottom-left, bottom-right, top-right, top-left), so
        // both bottom corners take the same colour.
        const AutoGradient::Colour byCorner[4] = {c.bottom, c.bottom, c.topRight, c.topLeft};
        drawQuad(tank, [&](int corner) {
            const AutoGradient::Colour& k = byCorner[corner];
            glColor3f(k.red, k.green, k.blue);
        });
    }
}
