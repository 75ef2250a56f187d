#include "fish/FishPicking.h"

#include "fish/PickStrips.h"

#include <GL/gl.h>

namespace {

void drawStrip(const StripQuad& quad) {
    glBegin(GL_QUADS);
    for (const PickFrustum::Point& p : quad) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

bool stripHit(const StripQuad& quad, const PickFrustum& frustum) {
    return frustum.hitsQuad(quad[0], quad[1], quad[2], quad[3]);
}

// The first strip hit, by the quads `quadOf` makes of their centres; -1
// for none.
template <int Count, typename QuadOf>
int firstStripHit(const float (&centres)[Count][3], const PickFrustum& frustum, QuadOf quadOf) {
    for (int i = 0; i < Count; ++i)
        if (stripHit(quadOf(centres[i]), frustum)) return i;
    return -1;
}

}  // namespace

PickFrustum frustumAroundMouse(std::int32_t mouseX, std::int32_t mouseY, double window) {
    float projection[16], modelview[16];
    int viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return PickFrustum(projection, modelview, viewport, mouseX, viewport[3] - mouseY, window);
}

bool fishHit(const FishVertexCollector& fish, const PickFrustum& frustum) {
    for (int i = 0; i < fish.stripCount(); ++i) {
        const FishVertexCollector::Strip& strip = fish.strip(i);
        if (frustum.hitsQuadStrip(&fish.vertex(strip.first), strip.count)) return true;
    }
    return false;
}

void FishPicking::runFishPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY,
                                 bool& buttonDown, FishInteraction interaction,
                                 const FishPopulation& population, platform::RandomSource& random) {
    if (!buttonDown) return;
    buttonDown = false;  // one pick per click

    const PickFrustum frustum = frustumAroundMouse(mouseX, mouseY, fishWindow);
    const TankRoster roster = rosterOf(population);
    for (int i = 0; i < roster.count; ++i) {
        Fish& f = tank.fish[i];
        // Posed and gathered as the frame would draw it; the frustum holds the camera.
        collector_.reset();
        f.swimFish(roster.species[i], random, [&](const FishPose& pose) { drawFishAt(pose, collector_); });
        if (!fishHit(collector_, frustum)) continue;
        f.respondTo(interaction, random);
        return;
    }
}

void FishPicking::runFeedPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY,
                                 bool& feedRequest, platform::RandomSource& random) {
    tank.sweepStrips();
    if (drawPickStrips) {
        glColor4f(1, 1, 1, 0);
        for (const auto& column : tank.pickColumns) drawStrip(columnStripQuad(column));
        for (const auto& row : tank.pickRows) drawStrip(rowStripQuad(row));
    }
    // Opaque again: the next frame's fish take the current colour as it is,
    // and where no background quad resets it they would be drawn unseen.
    glColor4f(1, 1, 1, 1);
    if (!feedRequest) return;

    const PickFrustum frustum = frustumAroundMouse(mouseX, mouseY, feedWindow);
    const int column = firstStripHit(tank.pickColumns, frustum, columnStripQuad);
    const int row = firstStripHit(tank.pickRows, frustum, rowStripQuad);
    if (tank.resolveFeedClick(column, row, random)) feedRequest = false;
}
