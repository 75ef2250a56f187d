#include "TempDir.h"
#include "XvfbServer.h"
#include "scene/AquariumView.h"
#include "settings/SettingsFile.h"
#include "ui/BackgroundDialog.h"
#include "ui/MusicDialog.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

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

TEST_F(ViewTest, StartUpMakesBothDialogsHiddenAndTransientForTheOwner) {
    view.initialize(&owner);
    ASSERT_NE(view.musicDialog, nullptr);
    ASSERT_NE(view.backgroundDialog, nullptr);
    for (QWidget* dialog : {static_cast<QWidget*>(view.musicDialog),
                            static_cast<QWidget*>(view.backgroundDialog)}) {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->parentWidget(), &owner);
        EXPECT_TRUE(dialog->windowFlags() & Qt::Dialog);
    }
    // A fresh settings file has the user's music off: the built-in loop
    // takes over on the next tick.
    ASSERT_TRUE(view.sound);
    EXPECT_FALSE(view.sound->customMusicOn());
    view.tick();
    EXPECT_FALSE(view.sound->loopPending());
}

TEST_F(ViewTest, TeardownSavesAndReleasesContextAndDialogsAndStopsTheTimer) {
    const std::string settingsFile = settingsFilePath();
    std::remove(settingsFile.c_str());
    view.initialize(&owner);
    const QPointer<QWidget> music = view.musicDialog;
    const QPointer<QWidget> image = view.backgroundDialog;
    std::remove(settingsFile.c_str());

    view.teardown();
    EXPECT_EQ(view.context(), nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    EXPECT_TRUE(music.isNull());
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(view.musicDialog, nullptr);
    EXPECT_EQ(view.backgroundDialog, nullptr);
    EXPECT_FALSE(view.timerActive());
    const std::string saved = readFile(settingsFile);
    EXPECT_NE(saved.find("[Custom Settings]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Custom Images]"), std::string::npos) << saved;
}

TEST_F(ViewTest, ExitRequestSavesTheDialogsThenEndsWithStatusZero) {
    const std::string settingsFile = settingsFilePath();
    std::remove(settingsFile.c_str());
    EXPECT_EXIT(
        {
            view.initialize(&owner);
            std::remove(settingsFile.c_str());
            RequestChannel toolbar{Exit};
            view.toolbar = &toolbar;
            view.tick();
            std::fprintf(stderr, "still running\n");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
    const std::string saved = readFile(settingsFile);
    EXPECT_NE(saved.find("[Custom Settings]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Custom Images]"), std::string::npos) << saved;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    XvfbServer xvfb(1024, 768);
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    // The view's start-up loads and writes the settings file: keep it here.
    // A death test's child runs main again: it keeps its parent's directory,
    // where the parent then reads what the child saved.
    std::optional<TempDir> config;
    if (!std::getenv("VIEW_TEST_CONFIG_HOME")) {
        config.emplace();
        ::setenv("XDG_CONFIG_HOME", config->path().c_str(), 1);
        ::setenv("VIEW_TEST_CONFIG_HOME", config->path().c_str(), 1);
    } else {
        ::setenv("XDG_CONFIG_HOME", std::getenv("VIEW_TEST_CONFIG_HOME"), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
