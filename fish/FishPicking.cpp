// Finding what lies under the mouse with the selection buffer: the fish for
// Touch and the zoom modes, and the sweeping strips that turn a feeding
// click into a point of the plane z = -70.

#include "fish/FishTank.h"
#include "ui/RequestCode.h"

#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr double kFishPickWindow = 20;
constexpr double kFeedPickWindow = 15;
constexpr float kStripStep = 0.5f;
// A missed pick leaves a coordinate no tank contains.
constexpr float kNothingPicked = -10000;

void drawColumnStrip(const float (&c)[3]) {
    glBegin(GL_QUADS);
    glVertex3f(c[0] - 0.5f, c[1] - 30, c[2] + 1);
    glVertex3f(c[0] + 0.5f, c[1] - 30, c[2] + 1);
    glVertex3f(c[0] + 0.5f, c[1] + 30, c[2] + 1);
    glVertex3f(c[0] - 0.5f, c[1] + 30, c[2] + 1);
    glEnd();
}

void drawRowStrip(const float (&r)[3]) {
    glBegin(GL_QUADS);
    glVertex3f(r[0] - 90, r[1] - 0.5f, r[2] + 1);
    glVertex3f(r[0] + 90, r[1] - 0.5f, r[2] + 1);
    glVertex3f(r[0] + 90, r[1] + 0.5f, r[2] + 1);
    glVertex3f(r[0] - 90, r[1] + 0.5f, r[2] + 1);
    glEnd();
}

// One sweep step of strip coordinate `v`, decided by the first strip's
// coordinate `first` against the range `low` +- 5.
void sweep(float& v, float first, float low, bool& forward) {
    if (first < low - 5) forward = true;
    if (first > low + 5) {
        forward = false;
        v -= kStripStep;
    } else {
        v += forward ? kStripStep : -kStripStep;
    }
}

}  // namespace

// Picks with the projection the frame draws with (read back from GL), not
// a perspective of its own, so that what is picked is what the user sees
// under the mouse.
template <typename Draw>
int FishTank::pickHits(std::int32_t mouseX, std::int32_t mouseY, double window, Draw&& draw) {
    GLdouble frameProjection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, frameProjection);

    glPushMatrix();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(GLsizei(std::size(selectBuffer_)), selectBuffer_);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(mouseX, viewport[3] - mouseY, window, window, viewport);
    glMultMatrixd(frameProjection);
    glMatrixMode(GL_MODELVIEW);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const int hits = glRenderMode(GL_RENDER);
    glPopMatrix();
    return hits;
}

template <typename Draw>
int FishTank::firstStripHit(std::int32_t mouseX, std::int32_t mouseY, Draw&& draw) {
    const int hits = pickHits(mouseX, mouseY, kFeedPickWindow, draw);
    // Each hit record: name count, two depths, then the names.
    int first = INT_MAX;
    const GLuint* record = selectBuffer_;
    for (int h = 0; h < hits; ++h) {
        const GLuint names = record[0];
        if (names > 0) first = std::min(first, int(record[3 + names - 1]));
        record += 3 + names;
    }
    return first == INT_MAX ? -1 : first;
}

void FishTank::runFishPicking(std::int32_t mouseX, std::int32_t mouseY, bool& buttonDown,
                              std::int32_t mode, const FishPopulation& population) {
    if (!buttonDown) return;
    buttonDown = false;  // one pick per click

    const TankRoster roster = rosterOf(population);
    for (int i = 0; i < roster.count; ++i) {
        Fish& f = fish[i];
        // Drawing a fish advances it, here as in the frame.
        const int hits = pickHits(mouseX, mouseY, kFishPickWindow, [&] {
            glTranslatef(f.x, f.y, f.z);
            f.drawFish(roster.species[i]);
        });
        if (hits <= 0) continue;
        if (mode == Touch) {
            if (f.inTurnBand()) f.turn(0, true, Fish::QuarterTurn);
            f.setSpeedTarget(0.4f, 0.4f);  // darts away at full speed
        } else if (mode == ZoomIn) {
            f.changeSize(2.0f, true);
        } else if (mode == ZoomOut) {
            f.changeSize(2.0f, false);
        }
        return;
    }
}

void FishTank::sweepStrips() {
    for (auto& column : pickColumns) sweep(column[0], pickColumns[0][0], bounds.xMin, columnsSweepRight);
    for (auto& row : pickRows) sweep(row[1], pickRows[0][1], bounds.yBottom, rowsSweepUp);
}

void FishTank::runFeedPicking(std::int32_t mouseX, std::int32_t mouseY, bool& feedRequest) {
    sweepStrips();
    if (drawPickStrips) {
        glColor4f(1, 1, 1, 0);
        for (const auto& column : pickColumns) drawColumnStrip(column);
        for (const auto& row : pickRows) drawRowStrip(row);
    }
    // Opaque again: the next frame's fish take the current colour as it is,
    // and where no background quad resets it they would be drawn unseen.
    glColor4f(1, 1, 1, 1);
    if (!feedRequest) return;

    const int column = firstStripHit(mouseX, mouseY, [&] {
        for (int c = 0; c < columnStrips; ++c) {
            glLoadName(GLuint(c));
            drawColumnStrip(pickColumns[c]);
        }
    });
    const float x = column >= 0 ? pickColumns[column][0] : kNothingPicked;
    if (!xLatched && x >= bounds.xMin && x <= bounds.xMax) {
        latchedX = x;
        xLatched = true;
    }

    const int row = firstStripHit(mouseX, mouseY, [&] {
        for (int r = 0; r < rowStrips; ++r) {
            glLoadName(GLuint(r));
            drawRowStrip(pickRows[r]);
        }
    });
    const float y = row >= 0 ? pickRows[row][1] : kNothingPicked;
    if (!yLatched && y >= bounds.yBottom && y <= bounds.yTop) {
        latchedY = y;
        yLatched = true;
    }

    if (!(xLatched && yLatched)) return;  // stays pending, retried next frame
    xLatched = yLatched = false;
    feedRequest = false;
    for (FoodFlake& flake : flakes) {
        if (!flake.isActive()) {
            flake.place(latchedX, latchedY - 2, -70);
            return;
        }
    }
    // All ten slots busy: the click is dropped.
}
