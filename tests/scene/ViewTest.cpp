#include "TempDir.h"
#include "XvfbServer.h"
#include "scene/AquariumView.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A floating dialog that says when it is released.
class ReportingDialog : public QWidget {
public:
    explicit ReportingDialog(const char* name) : QWidget(nullptr, Qt::Dialog), name_(name) {}
    ~ReportingDialog() override { std::fprintf(stderr, "%s released\n", name_); }

private:
    const char* name_;
};

class ViewTest : public ::testing::Test {
protected:
    QWidget owner;
    AquariumView view;
};

}  // namespace

TEST_F(ViewTest, InitializeMakesACompatibilityContextAndStartsTheTimer) {
    view.initialize(&owner);
    ASSERT_NE(view.context(), nullptr);
    EXPECT_NE(view.context()->format().profile(), QSurfaceFormat::CoreProfile);
    EXPECT_TRUE(view.timerActive());
    EXPECT_TRUE(view.scene.started);
    EXPECT_EQ(view.scene.screenWidth, 1024);
    EXPECT_EQ(view.scene.screenHeight, 768);

    // A frame drops its ripple on the picture.
    view.tick();
    ASSERT_TRUE(view.scene.ripples);
    EXPECT_TRUE(view.scene.ripples->busy(0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A resize to a zero height is one of a single row, and starts the
    // ripples afresh.
    view.onSize(800, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 1);
    EXPECT_FALSE(view.scene.ripples->busy(0));

    // The next frame draws the whole screen again, with one new ripple.
    view.tick();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    EXPECT_TRUE(view.scene.ripples->busy(0));
    EXPECT_FALSE(view.scene.ripples->busy(1));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ViewTest, TeardownReleasesContextAndDialogsAndStopsTheTimer) {
    view.initialize(&owner);
    QPointer<QWidget> music = new QWidget(nullptr, Qt::Dialog);
    QPointer<QWidget> image = new QWidget(nullptr, Qt::Dialog);
    view.musicDialog = music;
    view.backgroundDialog = image;

    view.teardown();
    EXPECT_EQ(view.context(), nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    EXPECT_TRUE(music.isNull());
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(view.musicDialog, nullptr);
    EXPECT_FALSE(view.timerActive());
}

TEST_F(ViewTest, ExitRequestTearsDownThenEndsWithStatusZero) {
    EXPECT_EXIT(
        {
            view.initialize(&owner);
            view.musicDialog = new ReportingDialog("music dialog");
            view.backgroundDialog = new ReportingDialog("background dialog");
            RequestChannel toolbar{Exit};
            view.toolbar = &toolbar;
            view.tick();
            std::fprintf(stderr, "still running\n");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "music dialog released\nbackground dialog released\n$");
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    XvfbServer xvfb(1024, 768);
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    // The view's start-up loads and writes the settings file: keep it here.
    TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
