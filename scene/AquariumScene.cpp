#include "scene/AquariumScene.h"

#include "assets/UnpackDirectory.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "scene/ScreenGeometry.h"
#include "settings/LoadSettings.h"

#include <GL/glu.h>

namespace {
// Light 1 of the scene; every frame rewrites the colours from the light level.
GLfloat lightAmbient[4] = {1, 1, 1, 1};
GLfloat lightDiffuse[4] = {1, 1, 1, 1};
const GLfloat lightPosition[4] = {1000, -1000, 1000, 1};
}  // namespace

bool AquariumScene::startup(int screenW, int screenH) {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightfv(GL_LIGHT1, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);

    unpackDir = unpackDirectory();

    screenWidth = screenW;
    screenHeight = screenH;
    resolutionClass = screen_geometry::resolutionClass(screenW, screenH);
    tankBounds = screen_geometry::tankBounds(screenW, screenH);

    if (!platform::tempDirectory()) {
        platform::showMessage("Error Find TempPath.", "ERROR");
        return false;
    }

    LoadSettings();

    started = true;
    return true;
}

void AquariumScene::resize(int cx, int cy) {
    if (cy == 0) cy = 1;
    glViewport(0, 0, cx, cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(cx) / double(cy), 0.1, 400.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void AquariumScene::drawFrame() {
    // Projection: the frustum keeps a fixed vertical extent and follows the
    // screen's aspect ratio.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = screenWidth, h = screenHeight;
    if (w > h)
        glFrustum(-0.4 * w / h, 0.4 * w / h, -0.4, 0.4, 1.0, 1000.0);
    else
        glFrustum(-0.4, 0.4, -0.4 * h / w, 0.4 * h / w, 1.0, 1000.0);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);

    glViewport(0, 0, screenWidth, screenHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
