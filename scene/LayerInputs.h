#pragma once

#include <GL/gl.h>

#include <cstdint>

// Everything the background layer's pixels are drawn from, besides the
// ripple surface's texture coordinates: a frame whose inputs differ from
// those the layer holds draws that part again.

// The colour quad, drawn first in the frame: its switches and colours, the
// light and fog in force then, and the normal and colour the drawings
// before it left (the quad gives none of its own normals).
struct QuadInputs {
    std::int32_t fixed = 0, manual = 0, automatic = 0;
    std::int32_t colour = 0, colour1 = 0, colour2 = 0;
    float gradientPhase = 0;  // only while the automatic quad is on
    float light = 0;
    bool fog = false;
    float fogDensity = 0;
    GLfloat normal[3] = {};

    bool operator==(const QuadInputs&) const = default;
};

// The rippled picture over it: the screen and the picture's place on it,
// the texture, the light and fog, the current normal and colour, and how
// the frame's shortcuts draw it.
struct PictureInputs {
    int width = 0, height = 0;
    float scale = 0;
    GLuint texture = 0;
    float light = 0;
    bool fog = false;
    float fogDensity = 0;
    GLfloat normal[3] = {};
    GLfloat colour[4] = {};
    bool blending = false;
    bool firstLevelOnly = false;

    bool operator==(const PictureInputs&) const = default;
};
