#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// The frame's view of the tank, as every frame sets it: its frustum, the
// camera at z = -10 looking down -z, the whole viewport.
inline void useFrameView(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = double(width) / height;
    glFrustum(-0.4 * aspect, 0.4 * aspect, -0.4, 0.4, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);
}

struct MousePoint {
    double x, y;  // view pixels, origin at the top left
};

// Where a point of the scene shows under the current matrices.
inline MousePoint mouseAt(double x, double y, double z) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
    return {wx, viewport[3] - wy};
}
