// Renders the species picture of the Fish Settings dialog (bitmap 129) with
// the real fish model and skins, offscreen, at build time:
//
//   marlune_species_picture OUTPUT.png
//
// 500 x 512 on RGB(255, 255, 239); species i in the 100 x 90 cell at
// column i % 5, row i / 5 (left 100 (i % 5) + 2, top 90 (i / 5) + 2), seen
// from the side as it swims in the tank, in the tank's full light.

#include "fish/Fish.h"
#include "fish/GlVertexSink.h"
#include "platform/OffscreenGl.h"
#include "tools/artwork/FishSkins.h"

#include <GL/glu.h>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

constexpr int kWidth = 500, kHeight = 512;
constexpr int kCellWidth = 100, kCellHeight = 90;
// Drawn this many times larger, then averaged down, for smooth edges.
constexpr int kSupersample = 4;
constexpr float kBackground[3] = {255 / 255.0f, 255 / 255.0f, 239 / 255.0f};

// How the fish sits in its cell: the width of scene the cell shows (the
// long tail of species 3 included), and where the fish's middle goes.
constexpr double kCellSpan = 5.9;
constexpr double kCameraDistance = 60;
constexpr float kFishShiftX = 0.2f, kFishShiftY = -0.3f;
// A little turned toward the viewer, as fish in the tank mostly are.
constexpr float kHeading = 12;

GLuint uploadSkin(int species) {
    // Rows bottom first: the texture's t grows upward through the picture.
    const QImage skin = paintFishSkin(species).convertToFormat(QImage::Format_RGB888).mirrored();
    std::vector<std::uint8_t> texels(std::size_t(skin.width()) * skin.height() * 3);
    for (int row = 0; row < skin.height(); ++row)
        std::memcpy(&texels[std::size_t(row) * skin.width() * 3], skin.constScanLine(row), std::size_t(skin.width()) * 3);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, skin.width(), skin.height(), 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

// The tank's state at full light: textures lit by light 1 alone.
void useTankLighting() {
    const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    const GLfloat position[4] = {1000, -1000, 1000, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT1, GL_AMBIENT, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glColor4f(1, 1, 1, 1);
}

// A fish of the species swimming straight, fins and body in mid-beat,
// mouth closed.
FishPose posedFish(int species) {
    // Chance only rolls the eyes here, and the eyes are set straight below.
    platform::RandomSource random;
    Fish fish;
    fish.yaw = fish.targetYaw = fish.lastTargetYaw = kHeading;
    for (auto& point : fish.pointYaw) point = int(kHeading);
    fish.headSettled = fish.bodySettled = true;
    fish.pitch = fish.targetPitch = 0;
    fish.mouthClosed = true;
    fish.mouthCounter = 0;
    fish.wanderCounter = 0;
    FishPose pose;
    for (int frame = 0; frame < 20; ++frame) pose = fish.stepsBeforeDrawing(species, random);
    pose.eyeRoll = 0;
    return pose;
}

void drawInCell(int species) {
    const int left = kCellWidth * (species % 5) + 2, top = kCellHeight * (species / 5) + 2;
    glViewport(left * kSupersample, (kHeight - top - kCellHeight) * kSupersample, kCellWidth * kSupersample,
               kCellHeight * kSupersample);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double halfWidth = kCellSpan / 2 / kCameraDistance;
    const double halfHeight = halfWidth * kCellHeight / kCellWidth;
    glFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, 1, 2 * kCameraDistance);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(kFishShiftX, kFishShiftY, float(-kCameraDistance));

    const GLuint skin = uploadSkin(species);
    GlVertexSink sink;
    drawPose(posedFish(species), sink);
    glDeleteTextures(1, &skin);
}

QImage averagedDown(const std::vector<std::uint8_t>& rgba) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB888);
    const int bigWidth = kWidth * kSupersample;
    for (int y = 0; y < kHeight; ++y) {
        // GL rows run bottom up.
        std::uint8_t* out = picture.scanLine(kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
            int sum[3] = {};
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const std::uint8_t* p =
                        &rgba[(std::size_t(y * kSupersample + sy) * bigWidth + x * kSupersample + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = std::uint8_t((sum[c] + kSupersample * kSupersample / 2) / (kSupersample * kSupersample));
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: marlune_species_picture OUTPUT.png\n");
        return 2;
    }
    try {
        OffscreenGl gl(kWidth * kSupersample, kHeight * kSupersample);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        useTankLighting();
        for (int species = 0; species < fishSkinCount; ++species) drawInCell(species);

        if (!averagedDown(gl.pixels()).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "marlune_species_picture: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marlune_species_picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
