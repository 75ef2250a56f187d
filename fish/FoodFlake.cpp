#include "fish/FoodFlake.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

// The runtime's rand(), in the range the flakes' scale factors were made
// for: 0 to 32767 (glibc's own reaches 2^31 - 1).
int rand15() { return std::rand() % 32768; }

// A symmetric random integer in [-32767, 32767].
int randomSpread() {
    const int a = rand15();
    const int b = rand15();
    return a - b;
}

}  // namespace

FoodFlake::~FoodFlake() = default;

void FoodFlake::initFlake() {
    scatter();
    compileShape();
}

void FoodFlake::scatter() {
    driftX = float(randomSpread()) * 0.000042115542f;   // within about 1.38
    fallY = 1.0f;
    driftZ = float(randomSpread()) * 0.000011597033f;   // within 0.38
    tumble = float(randomSpread()) * 0.0054933317f;     // within 180
    spin = float(randomSpread()) * 0.0054933317f + float(randomSpread()) * 0.0054933317f;
    fallSpeed = float(std::rand() % 10) * 0.0005f + 0.005f;
    alive = 1.0f;
    worldX = worldY = worldZ = 0;
}

// The slot keeps one list name for good and compiles into it again, so
// dropping flakes never leaks lists.
void FoodFlake::compileShape() {
    if (displayList == 0) displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glColor3ub(243, 225, 159);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 500; ++i) {
        const float a = float(i) * 0.01256637f;
        glVertex3f(0.3f * std::cos(a), 0.15f * std::sin(a), 0);
    }
    glEnd();
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    glEndList();
}

void FoodFlake::place(float x, float y, float z) {
    dropX = x;
    dropY = y;
    dropZ = z;
    initFlake();
    active = true;
}

void FoodFlake::drawAndMove() {
    glTranslatef(dropX, dropY, dropZ);
    if (isAlive()) {
        // Spin turns the drawn flake round the vertical through its drop
        // point; the position the fish see follows the offsets only.
        glPushMatrix();
        glRotatef(spin, 0, 1, 0);
        glTranslatef(driftX, fallY - 0.2f, driftZ);
        glRotatef(tumble, 1, 0, 0);
        glCallList(displayList);
        glPopMatrix();
    }
    advance();
}

void FoodFlake::advance() {
    if (isAlive()) {
        worldX = driftX + dropX;
        worldY = fallY - 0.2f + dropY;
        worldZ = driftZ + dropZ;
    } else {
        active = false;
    }

    if (fallY > -10) {
        driftX += float(randomSpread()) * 0.00000006103702f;
        fallY -= fallSpeed;
        driftZ += float(randomSpread()) * 0.00000006103702f;
        tumble += 0.4f;
        spin += 2.0f;
    } else {
        // The bottom of its fall: gone at the next frame.
        fallY = -40;
        tumble -= float(rand15()) * 0.000006103702f;
        spin += float(rand15()) * 0.00003051851f;
        alive = 0.0f;
    }
}

bool FoodFlake::withinReach(float noseX, float noseY, float noseZ) const {
    return std::fabs(noseX - worldX) < 3 && std::fabs(noseY - worldY) < 3 &&
           std::fabs(noseZ - worldZ) < 10;
}
