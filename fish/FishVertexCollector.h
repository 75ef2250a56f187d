#pragma once

#include "fish/FishDrawing.h"
#include "fish/FishMesh.h"

// A VertexSink that gathers the fish drawing on the CPU: each vertex's
// position after its part rotation and every transform in force (those the
// drawing applies and the one the collector starts from, for example the
// frame's camera), in the order drawn, grouped in quad strips. Plain C++
// and fixed-size: collecting a fish allocates nothing.
class FishVertexCollector {
public:
    // Every vertex and strip of one fish.
    static constexpr int kMaxVertices =
        2 * (fish_mesh::bodyLines - 1) * fish_mesh::bodyPoints * 2 +              // body
        2 * (fish_mesh::LowerJaw::rows - 1) * fish_mesh::LowerJaw::columns * 2 +  // jaws
        2 * (fish_mesh::UpperJaw::rows - 1) * fish_mesh::UpperJaw::columns * 2 +
        fish_mesh::DorsalFin::columns * 2 + 2 * fish_mesh::PectoralEdge::columns * 2 +
        2 * fish_mesh::PelvicFin::columns * 2 + fish_mesh::AnalFin::columns * 2 +
        fish_mesh::TailEdge::columns * 2 +
        2 * (fish_mesh::Eye::rows - 1) * fish_mesh::Eye::columns * 2;
    static constexpr int kMaxStrips =
        2 * (fish_mesh::bodyLines - 1) + 2 * (fish_mesh::LowerJaw::rows - 1) +
        2 * (fish_mesh::UpperJaw::rows - 1) + 1 + 2 + 2 + 1 + 1 + 2 * (fish_mesh::Eye::rows - 1);
    static constexpr int kStackDepth = 8;

    struct Vertex {
        float x, y, z;
    };
    struct Strip {
        int first, count;
    };

    // Starts empty, from the identity.
    FishVertexCollector() { reset(); }
    // Starts empty again from `matrix` (column-major, as OpenGL keeps it).
    void reset(const float (&matrix)[16]);
    void reset();

    int vertexCount() const { return vertexCount_; }
    const Vertex& vertex(int i) const { return vertices_[i]; }
    int stripCount() const { return stripCount_; }
    const Strip& strip(int i) const { return strips_[i]; }
    // The transform in force now.
    const float (&matrix() const)[16] { return stack_[depth_]; }

    // The sink.
    void pushMatrix();
    void popMatrix();
    void translate(float x, float y, float z);
    void rotate(float angleDeg, float x, float y, float z);
    void beginStrip();
    void endStrip();
    void vertex(float x, float y, float z, float nx, float ny, float nz, float s, float t);

private:
    void multiply(const float (&by)[16]);

    float stack_[kStackDepth][16];
    int depth_ = 0;
    Vertex vertices_[kMaxVertices];
    int vertexCount_ = 0;
    Strip strips_[kMaxStrips];
    int stripCount_ = 0;
};

extern template void drawPose(const FishPose& pose, FishVertexCollector& sink);
extern template void drawFishAt(const FishPose& pose, FishVertexCollector& sink);
