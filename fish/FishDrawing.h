#pragma once

#include "fish/FishPose.h"
#include "fish/VertexSink.h"

// The drawing of a posed fish, part by part, through a VertexSink: with
// GlVertexSink (fish/GlVertexSink.h) it draws, with FishVertexCollector
// (fish/FishVertexCollector.h) it gathers the same geometry on the CPU. It
// reads the pose and changes nothing else.

// The rotation by which a part follows its body point: a turn of angleDeg
// about the model's up axis, column-major, built by the same formula as the
// fixed-function rotation.
struct PartRotation {
    float m[16];
};
PartRotation partRotation(float angleDeg);

// How far the edge of the tail fin reaches beyond the plain fan, at edge
// point k: species 3 has a long tail, species 4 a short one with two spikes.
float tailShape(int species, int k, float size);

// The fish in model units at the sink's current transform (the caller has
// moved to the fish): turned upright and tilted by its pitch, then the body,
// jaws, fins and eyes, each vertex turned by its part rotation.
template <VertexSink Sink>
void drawPose(const FishPose& pose, Sink& sink);

// drawPose at the pose's place: a translation to it, inside a pushed matrix.
template <VertexSink Sink>
void drawFishAt(const FishPose& pose, Sink& sink);
