/*
 * Records a drawing's geometry into fixed arrays in place of OpenGL. A matrix stack mirrors the
 * fixed-function one in column-major order, and each vertex is transformed by the top matrix as it
 * arrives. Strips are kept as first-and-count ranges of the vertex list. reset must come before
 * each drawing; beyond kStackDepth, kMaxStrips or kMaxVertices, further entries are dropped.
 */
#include "fish/FishVertexCollector.h"

#include "fish/FishConstants.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

void FishVertexCollector::reset(const float (&matrix)[16]) {
    std::memcpy(stack_[0], matrix, sizeof matrix);
    depth_ = 0;
    vertexCount_ = 0;
    stripCount_ = 0;
}

void FishVertexCollector::reset() { reset(kIdentity); }

// A stack deeper than the drawing ever goes keeps its top instead.
void FishVertexCollector::pushMatrix() {
    if (depth_ + 1 >= kStackDepth) return;
    std::memcpy(stack_[depth_ + 1], stack_[depth_], sizeof stack_[0]);
    ++depth_;
}

void FishVertexCollector::popMatrix() {
    if (depth_ > 0) --depth_;
}

void FishVertexCollector::multiply(const float (&by)[16]) {
    const float* a = stack_[depth_];
    float product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // The top is multiplied on the right by `by`, as glMultMatrix does, so later
            // transforms act first on the vertices.
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * by[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    std::memcpy(stack_[depth_], product, sizeof product);
}

void FishVertexCollector::translate(float x, float y, float z) {
    const float by[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiply(by);
}

// The fixed-function rotation: the axis normalised, none about no axis.
void FishVertexCollector::rotate(float angleDeg, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return;
    x /= length, y /= length, z /= length;
    const double radians = double(angleDeg) * kRadiansPerDegreeForRotations;
    const float c = float(std::cos(radians)), s = float(std::sin(radians)), d = 1 - c;
    const float by[16] = {x * x * d + c,     y * x * d + z * s, x * z * d - y * s, 0,
                          x * y * d - z * s, y * y * d + c,     y * z * d + x * s, 0,
                          x * z * d + y * s, y * z * d - x * s, z * z * d + c,     0,
                          0,                 0,                 0,                 1};
    multiply(by);
}

void FishVertexCollector::beginStrip() {
    // A full strip table records nothing here, and endStrip then leaves it unchanged too.
    if (stripCount_ < kMaxStrips) strips_[stripCount_] = {vertexCount_, 0};
}

void FishVertexCollector::endStrip() {
    if (stripCount_ == kMaxStrips) return;
    Strip& strip = strips_[stripCount_++];
    // A strip's count is the number of vertices added since beginStrip: with first at 40 and 46
    // vertices now, it is 6.
    strip.count = vertexCount_ - strip.first;
}

void FishVertexCollector::vertex(float x, float y, float z, float, float, float, float, float) {
    if (vertexCount_ >= kMaxVertices) return;
    const float* m = stack_[depth_];
    // Only the position is kept, with w taken as 1 and the five trailing arguments ignored.
    vertices_[vertexCount_++] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                 m[2] * x + m[6] * y + m[10] * z + m[14]};
}
