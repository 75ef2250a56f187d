// The drawing of a fish: every part of the mesh in immediate mode, bent and
// waved by the pose. Nothing here changes the fish's simulated state.

#include "fish/Fish.h"
#include "fish/FishMesh.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// The dorsal fin's front corner sits a little lower than the table says.
constexpr float kEdgeLift[13] = {-0.0067f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The dorsal and anal fins are sunk this far into the body.
constexpr float kFinSink = 0.02f;

enum class Side { Stored, Other };

}  // namespace

float tailShape(int species, int k, float size) {
    const int n = 27 - k;
    const float reach = float(n < 15 ? n : k);
    if (species == 3) return reach * size * 0.01f;
    if (species == 4) return n == 23 || n == 5 ? size * 0.08f : reach * size * -0.008f;
    return 0;
}

void Fish::setPartRotation(float angleDeg) {
    // The fixed-function rotation, about the model's up axis.
    const double radians = double(angleDeg) * 0.017453292519943295;
    const float c = float(std::cos(radians)), s = float(std::sin(radians));
    const float ax = 0, ay = 0, az = 1;
    float* m = partRotation;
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
}

void Fish::emitVertex(float px, float py, float pz, float nx, float ny, float nz, float s, float t) {
    const float* m = partRotation;
    glNormal3f(nx, ny, nz);
    glTexCoord2f(s, t);
    glVertex3f(m[0] * px + m[4] * py + m[8] * pz + m[12], m[1] * px + m[5] * py + m[9] * pz + m[13],
               m[2] * px + m[6] * py + m[10] * pz + m[14]);
}

void Fish::drawPose(const FishPose& pose) {
    using namespace fish_mesh;
    const float sz = pose.size;

    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    const float yawRadians = pose.yaw * kRadiansPerDegree;
    glRotatef(-pose.pitch, std::sin(yawRadians), -std::cos(yawRadians), 0);

    // One rotation per body point, built once and reused by every strip.
    float columnRotation[bodyPoints][16];
    for (int k = 0; k < bodyPoints; ++k) {
        setPartRotation(pose.bend[k]);
        std::memcpy(columnRotation[k], partRotation, sizeof partRotation);
    }
    auto useColumn = [&](int k) { std::memcpy(partRotation, columnRotation[k], sizeof partRotation); };
    // A vertex of a part table, scaled, with y replaced.
    auto emit = [&](const auto& part, int row, int column, float vertexY, float dx, float dz) {
        const float* p = part.position[row][column];
        const float* n = part.normal[row][column];
        const float* t = part.texCoord[row][column];
        emitVertex(sz * p[0] + dx, vertexY, sz * p[2] + dz, n[0], n[1], n[2], t[0], t[1]);
    };
    auto sideY = [](Side side, float value) { return side == Side::Stored ? value : -value; };

    // 1. Body: both halves swing the same way with the wave.
    for (int j = 0; j + 1 < bodyLines; ++j) {
        for (Side side : {Side::Stored, Side::Other}) {
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k < bodyPoints; ++k) {
                useColumn(k);
                for (int line : {j, j + 1}) {
                    const float py = sz * body.position[line][k][1];
                    emit(body, line, k, sz * pose.wave[k] + sideY(side, py), 0, 0);
                }
            }
            glEnd();
        }
    }

    // 2, 3. Jaws, at the snout's heading.
    useColumn(0);
    for (Side side : {Side::Stored, Side::Other}) {
        for (int l = 0; l + 1 < lowerJaw.rows; ++l) {
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k < lowerJaw.columns; ++k)
                for (int line : {l, l + 1})
                    emit(lowerJaw, line, k, sideY(side, sz * lowerJaw.position[line][k][1]), 0,
                         -sz * pose.lowerJaw[k]);
            glEnd();
        }
        for (int l = 0; l + 1 < upperJaw.rows; ++l) {
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k < upperJaw.columns; ++k)
                for (int line : {l, l + 1})
                    emit(upperJaw, line, k, sideY(side, sz * upperJaw.position[line][k][1]), 0,
                         sz * pose.upperJaw[k]);
            glEnd();
        }
    }

    // 4. Dorsal fin: each column rides on a body point, the rear ones on 16.
    glBegin(GL_QUAD_STRIP);
    for (int c = 0; c < dorsalFin.columns; ++c) {
        const int point = c < 8 ? 8 + c : 16;
        useColumn(point);
        const float waveY = sz * pose.wave[point];
        const float ripple = sz * pose.dorsalRipple[c];
        emit(dorsalFin, 0, c, sz * dorsalFin.position[0][c][1] + waveY + (c >= 8 ? ripple : 0), 0,
             -kFinSink * sz);
        emit(dorsalFin, 1, c, sz * dorsalFin.position[1][c][1] + waveY + ripple, 0,
             -kFinSink * sz + kEdgeLift[c]);
    }
    glEnd();

    // 5. Pectoral fins: a fan whose edge beats back and out.
    useColumn(8);
    for (Side side : {Side::Stored, Side::Other}) {
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k < pectoralEdge.columns; ++k) {
            const float ripple = sz * pose.pectoralRipple[k];
            emit(pectoralEdge, 0, k, sideY(side, sz * pectoralEdge.position[0][k][1] - ripple),
                 ripple, 0);
            emit(pectoralRoot, 0, k / 3, sideY(side, sz * pectoralRoot.position[0][k / 3][1]), 0, 0);
        }
        glEnd();
    }

    // 6. Pelvic fins, between the headings of body points 7 and 8.
    setPartRotation((pose.bend[7] + pose.bend[8]) / 2);
    for (Side side : {Side::Stored, Side::Other}) {
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k < pelvicFin.columns; ++k) {
            const float ripple = sz * pose.pelvicRipple[k];
            for (int row : {0, 1})
                emit(pelvicFin, row, k, sideY(side, sz * pelvicFin.position[row][k][1] + ripple), 0, 0);
        }
        glEnd();
    }

    // 7. Anal fin: each column rides on a body point, the rear ones on 16.
    glBegin(GL_QUAD_STRIP);
    for (int c = 0; c < analFin.columns; ++c) {
        const int point = c < 5 ? 11 + c : 16;
        useColumn(point);
        const float waveY = sz * pose.wave[point];
        const float ripple = sz * pose.analRipple[c];
        emit(analFin, 0, c, sz * analFin.position[0][c][1] + waveY + (c >= 5 ? ripple : 0), 0,
             kFinSink * sz);
        emit(analFin, 1, c, sz * analFin.position[1][c][1] + waveY + ripple, 0, kFinSink * sz);
    }
    glEnd();

    // 8. Tail fin: a fan on the last body point, its edge shaped by species.
    useColumn(17);
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < tailEdge.columns; ++k) {
        const float waveY = sz * pose.wave[17];
        emit(tailEdge, 0, k, sz * tailEdge.position[0][k][1] + waveY + sz * pose.tailRipple[k],
             tailShape(pose.species, k, sz), 0);
        emit(tailRoot, 0, k / 3, sz * tailRoot.position[0][k / 3][1] + waveY, 0, 0);
    }
    glEnd();

    // 9, 10. Eyes, rolling together on a diagonal.
    useColumn(3);
    const float roll = sz * pose.eyeRoll;
    for (Side side : {Side::Stored, Side::Other}) {
        for (int ring = 0; ring < 2; ++ring) {
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i < eye.columns; ++i)
                for (int r : {ring, ring + 1})
                    emit(eye, r, i, sideY(side, sz * eye.position[r][i][1]), roll, roll);
            glEnd();
        }
    }

    glPopMatrix();
}
