// Renders the species picture of the Fish Settings dialog (bitmap 129) with
// the real fish model and skins, offscreen, at build time:
//
//   marlune_species_picture OUTPUT.png
//
// 500 x 512 on RGB(255, 255, 239); species i in the 100 x 90 cell at
// column i % 5, row i / 5 (left 100 (i % 5) + 2, top 90 (i / 5) + 2), seen
// from the side as it swims in the tank, in the tank's full light.
//
//   marlune_species_picture --sheet OUTPUT.png
//
// draws the same cells four times larger, each species named under its
// fish: the sheet of the species that the README shows.

#include "fish/Fish.h"
#include "fish/GlVertexSink.h"
#include "fish/SpeciesProfiles.h"
#include "platform/OffscreenGl.h"
#include "tools/artwork/FishSkins.h"

#include <GL/glu.h>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

namespace {

// The picture's layout, in picture pixels.
struct Layout {
    int width, height;
    int cellWidth, cellHeight;
    int margin;       // from a cell's corner to where its fish is drawn
    int supersample;  // drawn this many times larger, then averaged down
};

constexpr Layout kDialogPicture{500, 512, 100, 90, 2, 4};
// Four times the dialog's cells, with a line for the name under each fish.
constexpr int kSheetScale = 4, kNameHeight = 44;
constexpr Layout kSheet{5 * 100 * kSheetScale, 3 * (90 * kSheetScale + kNameHeight),
                        100 * kSheetScale,     90 * kSheetScale + kNameHeight,
                        2 * kSheetScale,       2};
constexpr float kBackground[3] = {255 / 255.0f, 255 / 255.0f, 239 / 255.0f};

// How the fish sits in its cell: the width of scene the cell shows (the
// long tail of species 3 included), and where the fish's middle goes.
constexpr double kCellSpan = 6.6;
constexpr double kCameraDistance = 60;
constexpr float kFishShiftX = -0.1f, kFishShiftY = -0.45f;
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

// The fish's view covers the dialog's 100 x 90 share of the cell; the
// sheet's name line lies below it.
void drawInCell(const Layout& layout, int species) {
    const int viewWidth = layout.cellWidth, viewHeight = layout.cellWidth * 90 / 100;
    const int left = layout.cellWidth * (species % 5) + layout.margin;
    const int top = layout.cellHeight * (species / 5) + layout.margin;
    const int k = layout.supersample;
    glViewport(left * k, (layout.height - top - viewHeight) * k, viewWidth * k, viewHeight * k);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double halfWidth = kCellSpan / 2 / kCameraDistance;
    const double halfHeight = halfWidth * viewHeight / viewWidth;
    glFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, 1, 2 * kCameraDistance);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(kFishShiftX, kFishShiftY, float(-kCameraDistance));

    const GLuint skin = uploadSkin(species);
    GlVertexSink sink;
    drawPose(posedFish(species), sink);
    glDeleteTextures(1, &skin);
}

QImage averagedDown(const Layout& layout, const std::vector<std::uint8_t>& rgba) {
    QImage picture(layout.width, layout.height, QImage::Format_RGB888);
    const int k = layout.supersample;
    const int bigWidth = layout.width * k;
    for (int y = 0; y < layout.height; ++y) {
        // GL rows run bottom up.
        std::uint8_t* out = picture.scanLine(layout.height - 1 - y);
        for (int x = 0; x < layout.width; ++x) {
            int sum[3] = {};
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    const std::uint8_t* p =
                        &rgba[(std::size_t(y * k + sy) * bigWidth + x * k + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = std::uint8_t((sum[c] + k * k / 2) / (k * k));
        }
    }
    return picture;
}

void nameTheSpecies(const Layout& layout, QImage& picture) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(kNameHeight / 2);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 60));
    for (int species = 0; species < fishSkinCount; ++species) {
        const QRect line(layout.cellWidth * (species % 5),
                         layout.cellHeight * (species / 5 + 1) - kNameHeight, layout.cellWidth,
                         kNameHeight);
        painter.drawText(line, Qt::AlignCenter,
                         QString::fromUtf8(fish_shape::speciesProfile(species).name));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool sheet = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
    if (argc != 2 && !sheet) {
        std::fprintf(stderr, "usage: marlune_species_picture [--sheet] OUTPUT.png\n");
        return 2;
    }
    const Layout& layout = sheet ? kSheet : kDialogPicture;
    const char* output = argv[argc - 1];
    try {
        // Fonts for the names, with no screen needed.
        std::optional<QGuiApplication> application;
        if (sheet) {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            application.emplace(argc, argv);
        }
        OffscreenGl gl(layout.width * layout.supersample, layout.height * layout.supersample);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        useTankLighting();
        for (int species = 0; species < fishSkinCount; ++species) drawInCell(layout, species);

        QImage picture = averagedDown(layout, gl.pixels());
        if (sheet) nameTheSpecies(layout, picture);
        if (!picture.save(QString::fromLocal8Bit(output), "PNG")) {
            std::fprintf(stderr, "marlune_species_picture: cannot write %s\n", output);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marlune_species_picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
