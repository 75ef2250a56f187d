#pragma once

#include "fish/FishMesh.h"

// Everything the drawing of one fish needs for one frame: where it is, the
// animation arrays the frame's steps fill, and the fish's size, heading,
// pitch and species. Fixed-size, so a frame allocates nothing. Each array
// has one entry per column of its part of the mesh.
struct FishPose {
    float x = 0, y = 0, z = 0;  // the fish's middle, scene units
    float bend[fish_mesh::bodyPoints] = {};  // heading of each body point, degrees
    float wave[fish_mesh::bodyPoints] = {};  // sideways offset of each body point
    float lowerJaw[4] = {};  // downward opening, hinge to tip
    float upperJaw[3] = {};  // upward opening, hinge to tip
    float dorsalRipple[13] = {};
    float pectoralRipple[21] = {};
    float pelvicRipple[8] = {};
    float analRipple[9] = {};
    float tailRipple[27] = {};
    float eyeRoll = 0;
    float size = 5;
    float yaw = 0;    // heading of the head, degrees
    float pitch = 0;  // degrees, nose up when positive
    int species = 0;
};
