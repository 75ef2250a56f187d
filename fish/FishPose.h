#pragma once

// Everything the drawing of one fish needs for one frame: the animation
// arrays the frame's steps fill, and the fish's size, heading, pitch and
// species. Fixed-size, so a frame allocates nothing.
struct FishPose {
    float bend[18] = {};            // heading of each body point, degrees
    float wave[18] = {};            // sideways offset of each body point
    float lowerJaw[4] = {};         // downward opening, hinge to tip
    float upperJaw[3] = {};         // upward opening, hinge to tip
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
