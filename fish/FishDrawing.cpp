// The drawing of a fish: every part of the mesh, bent and waved by the pose,
// vertex by vertex through a sink. Built for the two sinks there are.

#include "fish/FishDrawing.h"

#include "fish/FishConstants.h"
#include "fish/FishMesh.h"
#include "fish/FishVertexCollector.h"
#include "fish/GlVertexSink.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

using namespace fish_mesh;

template <std::size_t N>
constexpr int entries(const float (&)[N]) {
    return int(N);
}

// The pose holds one value per column of its part.
constexpr FishPose kPoseShape{};
static_assert(entries(kPoseShape.bend) == bodyPoints && entries(kPoseShape.wave) == bodyPoints);
static_assert(entries(kPoseShape.lowerJaw) == LowerJaw::columns);
static_assert(entries(kPoseShape.upperJaw) == UpperJaw::columns);
static_assert(entries(kPoseShape.dorsalRipple) == DorsalFin::columns);
static_assert(entries(kPoseShape.pectoralRipple) == PectoralEdge::columns);
static_assert(entries(kPoseShape.pelvicRipple) == PelvicFin::columns);
static_assert(entries(kPoseShape.analRipple) == AnalFin::columns);
static_assert(entries(kPoseShape.tailRipple) == TailEdge::columns);

// The dorsal fin's front corner sits a little lower than the table says.
constexpr float kEdgeLift[DorsalFin::columns] = {-0.0067f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The dorsal and anal fins are sunk this far into the body.
constexpr float kFinSink = 0.02f;

// The tables hold the side at y <= 0; the other side is drawn mirrored.
enum class Side { Stored, Other };
float sideY(Side side, float y) { return side == Side::Stored ? y : -y; }

// One drawing of one pose: the rotation of every body point, built once
// and shared by the parts riding on it, and the rotation in use.
template <typename Sink>
class PoseDrawing {
public:
    PoseDrawing(const FishPose& pose, Sink& sink)
        : pose_(pose), mesh_(meshOf(pose.species)), sink_(sink), size_(pose.size) {
        for (int k = 0; k < bodyPoints; ++k) columns_[k] = partRotation(pose.bend[k]);
    }

    // Model z becomes world y (up); then the pitch, about the horizontal
    // across the heading. The heading itself comes with each part rotation.
    void standUpright() {
        sink_.rotate(-90, 1, 0, 0);
        const float yawRadians = pose_.yaw * kRadiansPerDegree;
        sink_.rotate(-pose_.pitch, std::sin(yawRadians), -std::cos(yawRadians), 0);
    }

    // Both halves swing the same way with the wave: only the table's y is
    // mirrored.
    void drawBody() {
        for (int j = 0; j + 1 < bodyLines; ++j) {
            for (Side side : {Side::Stored, Side::Other}) {
                sink_.beginStrip();
                for (int k = 0; k < bodyPoints; ++k) {
                    useColumn(k);
                    for (int line : {j, j + 1}) {
                        const float py = size_ * mesh_.body.position[line][k][1];
                        emit(mesh_.body, line, k, size_ * pose_.wave[k] + sideY(side, py), 0, 0);
                    }
                }
                sink_.endStrip();
            }
        }
    }

    // The jaws turn with the snout and open away from each other.
    void drawJaws() {
        useColumn(0);
        for (Side side : {Side::Stored, Side::Other}) {
            for (int l = 0; l + 1 < mesh_.lowerJaw.rows; ++l) {
                sink_.beginStrip();
                for (int k = 0; k < mesh_.lowerJaw.columns; ++k)
                    for (int line : {l, l + 1})
                        emit(mesh_.lowerJaw, line, k,
                             sideY(side, size_ * mesh_.lowerJaw.position[line][k][1]), 0,
                             -size_ * pose_.lowerJaw[k]);
                sink_.endStrip();
            }
            for (int l = 0; l + 1 < mesh_.upperJaw.rows; ++l) {
                sink_.beginStrip();
                for (int k = 0; k < mesh_.upperJaw.columns; ++k)
                    for (int line : {l, l + 1})
                        emit(mesh_.upperJaw, line, k,
                             sideY(side, size_ * mesh_.upperJaw.position[line][k][1]), 0,
                             size_ * pose_.upperJaw[k]);
                sink_.endStrip();
            }
        }
    }

    // Each column rides on a body point, the rear ones on 16.
    void drawDorsalFin() {
        sink_.beginStrip();
        for (int c = 0; c < mesh_.dorsalFin.columns; ++c) {
            const int point = c < 8 ? 8 + c : 16;
            useColumn(point);
            const float y = size_ * pose_.wave[point];
            const float ripple = size_ * pose_.dorsalRipple[c];
            emit(mesh_.dorsalFin, 0, c,
                 size_ * mesh_.dorsalFin.position[0][c][1] + y + (c >= 8 ? ripple : 0), 0,
                 -kFinSink * size_);
            emit(mesh_.dorsalFin, 1, c, size_ * mesh_.dorsalFin.position[1][c][1] + y + ripple, 0,
                 -kFinSink * size_ + kEdgeLift[c]);
        }
        sink_.endStrip();
    }

    // A fan whose edge beats back and out.
    void drawPectoralFins() {
        useColumn(8);
        for (Side side : {Side::Stored, Side::Other}) {
            sink_.beginStrip();
            for (int k = 0; k < mesh_.pectoralEdge.columns; ++k) {
                const float ripple = size_ * pose_.pectoralRipple[k];
                emit(mesh_.pectoralEdge, 0, k,
                     sideY(side, size_ * mesh_.pectoralEdge.position[0][k][1] - ripple), ripple, 0);
                emit(mesh_.pectoralRoot, 0, k / 3,
                     sideY(side, size_ * mesh_.pectoralRoot.position[0][k / 3][1]), 0, 0);
            }
            sink_.endStrip();
        }
    }

    // Between the headings of body points 7 and 8.
    void drawPelvicFins() {
        const PartRotation between = partRotation((pose_.bend[7] + pose_.bend[8]) / 2);
        rotation_ = &between;
        for (Side side : {Side::Stored, Side::Other}) {
            sink_.beginStrip();
            for (int k = 0; k < mesh_.pelvicFin.columns; ++k) {
                const float ripple = size_ * pose_.pelvicRipple[k];
                for (int row : {0, 1})
                    emit(mesh_.pelvicFin, row, k,
                         sideY(side, size_ * mesh_.pelvicFin.position[row][k][1] + ripple), 0, 0);
            }
            sink_.endStrip();
        }
        rotation_ = nullptr;
    }

    // Each column rides on a body point, the rear ones on 16.
    void drawAnalFin() {
        sink_.beginStrip();
        for (int c = 0; c < mesh_.analFin.columns; ++c) {
            const int point = c < 5 ? 11 + c : 16;
            useColumn(point);
            const float y = size_ * pose_.wave[point];
            const float ripple = size_ * pose_.analRipple[c];
            emit(mesh_.analFin, 0, c,
                 size_ * mesh_.analFin.position[0][c][1] + y + (c >= 5 ? ripple : 0), 0,
                 kFinSink * size_);
            emit(mesh_.analFin, 1, c, size_ * mesh_.analFin.position[1][c][1] + y + ripple, 0,
                 kFinSink * size_);
        }
        sink_.endStrip();
    }

    // A fan on the last body point, its edge shaped by species.
    void drawTailFin() {
        useColumn(17);
        sink_.beginStrip();
        for (int k = 0; k < mesh_.tailEdge.columns; ++k) {
            const float y = size_ * pose_.wave[17];
            emit(mesh_.tailEdge, 0, k,
                 size_ * mesh_.tailEdge.position[0][k][1] + y + size_ * pose_.tailRipple[k],
                 tailShape(pose_.species, k, size_), 0);
            emit(mesh_.tailRoot, 0, k / 3, size_ * mesh_.tailRoot.position[0][k / 3][1] + y, 0, 0);
        }
        sink_.endStrip();
    }

    // Both eyes, rolling together on a diagonal.
    void drawEyes() {
        useColumn(3);
        const float roll = size_ * pose_.eyeRoll;
        for (Side side : {Side::Stored, Side::Other}) {
            for (int ring = 0; ring < 2; ++ring) {
                sink_.beginStrip();
                for (int i = 0; i < mesh_.eye.columns; ++i)
                    for (int r : {ring, ring + 1})
                        emit(mesh_.eye, r, i, sideY(side, size_ * mesh_.eye.position[r][i][1]),
                             roll, roll);
                sink_.endStrip();
            }
        }
    }

private:
    void useColumn(int k) { rotation_ = &columns_[k]; }

    // A vertex of a part table, scaled, with y replaced, turned by the part
    // rotation; the normal goes out unturned.
    template <typename Part>
    void emit(const Part& part, int row, int column, float y, float dx, float dz) {
        const float* p = part.position[row][column];
        const float* n = part.normal[row][column];
        const float* t = part.texCoord[row][column];
        const float px = size_ * p[0] + dx, py = y, pz = size_ * p[2] + dz;
        const float* m = rotation_->m;
        sink_.vertex(m[0] * px + m[4] * py + m[8] * pz + m[12], m[1] * px + m[5] * py + m[9] * pz + m[13],
                     m[2] * px + m[6] * py + m[10] * pz + m[14], n[0], n[1], n[2], t[0], t[1]);
    }

    const FishPose& pose_;
    const SpeciesMesh& mesh_;
    Sink& sink_;
    const float size_;
    PartRotation columns_[bodyPoints];
    const PartRotation* rotation_ = nullptr;
};

}  // namespace

PartRotation partRotation(float angleDeg) {
    // The fixed-function rotation, about the model's up axis.
    const double radians = double(angleDeg) * kRadiansPerDegreeForRotations;
    const float c = float(std::cos(radians)), s = float(std::sin(radians));
    const float ax = 0, ay = 0, az = 1;
    PartRotation rotation;
    float* m = rotation.m;
    m[0] = ax * ax * (1 - c) + c;
    m[1] = ay * ax * (1 - c) + az * s;
    m[2] = ax * az * (1 - c) - ay * s;
    m[3] = 0;
    m[4] = ax * ay * (1 - c) - az * s;
    m[5] = ay * ay * (1 - c) + c;
    m[6] = ay * az * (1 - c) + ax * s;
    m[7] = 0;
    m[8] = ax * az * (1 - c) + ay * s;
    m[9] = ay * az * (1 - c) - ax * s;
    m[10] = az * az * (1 - c) + c;
    m[11] = 0;
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
    return rotation;
}

float tailShape(int species, int k, float size) {
    const int n = 27 - k;
    const float reach = float(n < 15 ? n : k);
    if (species == 3) return reach * size * 0.01f;
    if (species == 4) return n == 23 || n == 5 ? size * 0.08f : reach * size * -0.008f;
    return 0;
}

template <VertexSink Sink>
void drawPose(const FishPose& pose, Sink& sink) {
    PoseDrawing<Sink> drawing(pose, sink);
    sink.pushMatrix();
    drawing.standUpright();
    drawing.drawBody();
    drawing.drawJaws();
    drawing.drawDorsalFin();
    drawing.drawPectoralFins();
    drawing.drawPelvicFins();
    drawing.drawAnalFin();
    drawing.drawTailFin();
    drawing.drawEyes();
    sink.popMatrix();
}

template <VertexSink Sink>
void drawFishAt(const FishPose& pose, Sink& sink) {
    sink.pushMatrix();
    sink.translate(pose.x, pose.y, pose.z);
    drawPose(pose, sink);
    sink.popMatrix();
}

template void drawPose(const FishPose& pose, GlVertexSink& sink);
template void drawFishAt(const FishPose& pose, GlVertexSink& sink);
template void drawPose(const FishPose& pose, FishVertexCollector& sink);
template void drawFishAt(const FishPose& pose, FishVertexCollector& sink);
