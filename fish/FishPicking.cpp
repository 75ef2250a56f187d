#include "fish/FishPicking.h"

#include "fish/GlVertexSink.h"

#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr double kFishPickWindow = 20;
constexpr double kFeedPickWindow = 15;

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

}  // namespace

// The projection is read back from GL: the frame's, not one of its own.
template <typename Draw>
int FishPicking::pickHits(std::int32_t mouseX, std::int32_t mouseY, double window, Draw&& draw) {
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
int FishPicking::firstStripHit(std::int32_t mouseX, std::int32_t mouseY, Draw&& draw) {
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

void FishPicking::runFishPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY,
                                 bool& buttonDown, FishInteraction interaction,
                                 const FishPopulation& population, platform::RandomSource& random) {
    if (!buttonDown) return;
    buttonDown = false;  // one pick per click

    GlVertexSink sink;
    const TankRoster roster = rosterOf(population);
    for (int i = 0; i < roster.count; ++i) {
        Fish& f = tank.fish[i];
        const int hits = pickHits(mouseX, mouseY, kFishPickWindow, [&] {
            f.swimFish(roster.species[i], random, [&](const FishPose& pose) { drawFishAt(pose, sink); });
        });
        if (hits <= 0) continue;
        f.respondTo(interaction, random);
        return;
    }
}

void FishPicking::runFeedPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY,
                                 bool& feedRequest, platform::RandomSource& random) {
    tank.sweepStrips();
    if (drawPickStrips) {
        glColor4f(1, 1, 1, 0);
        for (const auto& column : tank.pickColumns) drawColumnStrip(column);
        for (const auto& row : tank.pickRows) drawRowStrip(row);
    }
    // Opaque again: the next frame's fish take the current colour as it is,
    // and where no background quad resets it they would be drawn unseen.
    glColor4f(1, 1, 1, 1);
    if (!feedRequest) return;

    const int column = firstStripHit(mouseX, mouseY, [&] {
        for (int c = 0; c < FishTank::columnStrips; ++c) {
            glLoadName(GLuint(c));
            drawColumnStrip(tank.pickColumns[c]);
        }
    });
    const int row = firstStripHit(mouseX, mouseY, [&] {
        for (int r = 0; r < FishTank::rowStrips; ++r) {
            glLoadName(GLuint(r));
            drawRowStrip(tank.pickRows[r]);
        }
    });
    if (tank.resolveFeedClick(column, row, random)) feedRequest = false;
}
