#include "fish/FoodFlakeDrawing.h"

#include <cmath>

void FoodFlakeShape::compile() {
    if (list_ == 0) list_ = glGenLists(1);
    glNewList(list_, GL_COMPILE);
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

void FoodFlakeShape::draw(const FoodFlake& flake) const {
    glTranslatef(flake.dropX, flake.dropY, flake.dropZ);
    if (!flake.isAlive()) return;
    // Spin turns the drawn flake round the vertical through its drop point;
    // the position the fish see follows the offsets only.
    glPushMatrix();
    glRotatef(flake.spin, 0, 1, 0);
    glTranslatef(flake.driftX, flake.fallY - 0.2f, flake.driftZ);
    glRotatef(flake.tumble, 1, 0, 0);
    glCallList(list_);
    glPopMatrix();
}
