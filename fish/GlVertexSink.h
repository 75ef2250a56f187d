#pragma once

#include "fish/FishDrawing.h"

#include <GL/gl.h>

// The fish drawing's way into OpenGL: the transforms go onto the current
// matrix, the strips become GL_QUAD_STRIPs, each vertex carries its normal
// and texture coordinate in immediate mode.
class GlVertexSink {
public:
    void pushMatrix() { glPushMatrix(); }
    void popMatrix() { glPopMatrix(); }
    void translate(float x, float y, float z) { glTranslatef(x, y, z); }
    void rotate(float angleDeg, float x, float y, float z) { glRotatef(angleDeg, x, y, z); }
    void beginStrip() { glBegin(GL_QUAD_STRIP); }
    void endStrip() { glEnd(); }
    void vertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) {
        glNormal3f(nx, ny, nz);
        glTexCoord2f(s, t);
        glVertex3f(x, y, z);
    }
};

extern template void drawPose(const FishPose& pose, GlVertexSink& sink);
extern template void drawFishAt(const FishPose& pose, GlVertexSink& sink);
