/*
 * Saves the texture binding and current colour, then switches to additive blending without depth
 * writes. It emits one textured quad per live bubble, centred on the bubble's wobbled x with its
 * grown radius in the streams' z plane, then restores the saved state.
 */
#include "scene/BubbleDrawing.h"

void drawBubbles(const BubbleStreams& streams, GLuint texture, float light) {
    // With no bubbles or no texture, it returns before any GL state is touched.
    if (streams.count() == 0 || texture == 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    // GL_ONE adds the sprite's light instead of mixing it in.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glColor4f(light, light, light, 1);

    const float z = streams.area().z;
    glBegin(GL_QUADS);
    for (const BubbleStreams::Bubble& b : streams.bubbles()) {
        const float x = streams.shownX(b), r = streams.shownRadius(b);
        glTexCoord2f(0, 0), glVertex3f(x - r, b.y - r, z);
        glTexCoord2f(1, 0), glVertex3f(x + r, b.y - r, z);
        glTexCoord2f(1, 1), glVertex3f(x + r, b.y + r, z);
        glTexCoord2f(0, 1), glVertex3f(x - r, b.y + r, z);
    }
    glEnd();

    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(colour);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}
