/*
 * Formats the rate as text and draws it in a 3 x 5 block font, with each lit cell a quad in pixel
 * coordinates. A black copy is drawn one cell down and right, then a yellow one on top. All
 * attributes and both matrices are pushed first and popped last.
 */
#include "scene/FpsOverlay.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// 3 x 5 cells, one row per byte, bit 2 the left column.
struct Glyph {
    char c;
    unsigned char rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'F', {7, 4, 6, 4, 4}},
    {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {' ', {0, 0, 0, 0, 0}},
};

// A linear search of the table; null for a character it lacks.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

void drawText(const std::string& text, float x, float y, float cell) {
    glBegin(GL_QUADS);
    for (char c : text) {
        // A character without a glyph draws nothing but still takes its place.
        if (const Glyph* g = glyphOf(c)) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    // 4 >> col picks bit 2 for the left column and bit 0 for the right, so a row
                    // of 5 (binary 101) lights both outer cells.
                    if (!(g->rows[row] & (4 >> col))) continue;
                    const float left = x + col * cell, top = y + row * cell;
                    glVertex2f(left, top);
                    glVertex2f(left + cell, top);
                    glVertex2f(left + cell, top + cell);
                    glVertex2f(left, top + cell);
                }
        }
        // Three cells of glyph plus a one-cell gap.
        x += 4 * cell;
    }
    glEnd();
}

}  // namespace

std::string fpsText(double framesPerSecond) {
    char text[32];
    // Rounded to one decimal: 59.96 gives "60.0 FPS".
    std::snprintf(text, sizeof text, "%.1f FPS", framesPerSecond);
    return text;
}

void drawFpsOverlay(double framesPerSecond) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport is read first; the push saves the enable and colour state changed below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixels, y down from the top.
    glOrtho(0, viewport[2], viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const std::string text = fpsText(framesPerSecond);
    // The bottom-left corner: the toolbar covers the top-left one.
    constexpr float kCell = 3;
    // The glyph is 5 cells tall plus the shadow's one, so a viewport 600 high gives a top of 574
    // and a shadow ending at 592, 8 pixels above the edge.
    const float top = float(viewport[3]) - 8 - 6 * kCell;
    // A dark shadow one cell down and right keeps the figure readable on
    // the bright parts of the picture.
    glColor3f(0, 0, 0);
    drawText(text, 8 + kCell, top + kCell, kCell);
    glColor3f(1, 1, 0.3f);
    drawText(text, 8, top, kCell);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
