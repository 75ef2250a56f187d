/*
 * Tests BackgroundDialog in-process against an offscreen GL context, with settings and message
 * boxes sent to places the fixture owns. Each test builds a dialog from setup() and adds real
 * picture files. It calls finishLoading before looking at textures, because decoding and upload
 * finish only while events are processed. Row states and the dialog's choice change only on
 * tick(), a click on OwnImage or a double-click, so checks come after one of these. Settings are
 * read back from the INI file under the temporary config directory, or by building a second dialog
 * on the same file.
 */
#include "OffscreenGl.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "ui/BackgroundDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Mode = BackgroundCycling::Mode;

// gl is declared first, so its context exists before, and outlives, the temporary directories, the
// environment, the owner widget and the recorded vectors.
class BackgroundDialogTest : public ::testing::Test {
protected:
    // The environment is set before any dialog exists, so each dialog's settings file resolves
    // inside config; the marlune subdirectory is made because settingsPath() expects the file
    // there.
    BackgroundDialogTest() {
        env.set("XDG_CONFIG_HOME", config.path());
        ::mkdir((config / "marlune").c_str(), 0700);
        // Text and caption are pushed together, so messages[i] always pairs with captions[i].
        platform::setMessageSink([this](const std::string& text, const std::string& caption) {
            messages.push_back(text);
            captions.push_back(caption);
        });
    }
    // Clears the sink so it no longer holds a lambda capturing this fixture once the fixture is
    // gone.
    ~BackgroundDialogTest() override { platform::setMessageSink({}); }

    // Every test's dialog gets the same screen, surface aspect, context runner, random source and
    // release recorder, so results do not depend on the host.
    BackgroundDialog::Setup setup() {
        BackgroundDialog::Setup s;
        s.screen = {1920, 1080};
        // 110 / 40 gives an aspect of 2.75.
        s.surfaceAspect = 110.0 / 40;
        // The test's context is current all the time.
        s.runWithContext = [](const std::function<void()>& work) { work(); };
        // A random source that always returns 0 makes Random mode repeatable.
        s.random = [] { return 0; };
        // Records each released texture id in release order, which the removal tests compare
        // against.
        s.textureReleased = [this](GLuint texture) { released.push_back(texture); };
        return s;
    }

    std::string settingsPath() const { return config / "marlune/MarlunSet.ini"; }

    // A real picture file: a colour field with a stripe, `number` in its
    // name.
    std::string picture(int number, const char* format = "png") {
        QImage image(160, 90, QImage::Format_RGB32);
        // The red channel varies with `number`: picture 13 gives 13 * 20 = 260, and 260 % 256 = 4.
        image.fill(QColor(number * 20 % 256, 120, 200));
        // Row 45 becomes a white line across all 160 columns.
        for (int x = 0; x < 160; ++x) image.setPixelColor(x, 45, Qt::white);
        const std::string path = pictures / ("picture" + std::to_string(number) + "." + format);
        // A failed save is reported here but does not stop the test; the path is still returned.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }

    // Lets the workers and the uploads finish. Not a timing check: a
    // guard against a hang.
    static void finishLoading(BackgroundDialog& dialog) {
        // Polls the dialog in 10 ms event slices for up to 20 s.
        QElapsedTimer clock;
        clock.start();
        while (dialog.loading() && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // An ASSERT inside this helper returns only from the helper, so the calling test continues
        // after a hang is reported.
        ASSERT_FALSE(dialog.loading());
    }

    // Column 1 of each row holds the state text, for example "ON" or "OFF", read in row order.
    static std::vector<std::string> states(BackgroundDialog& dialog) {
        std::vector<std::string> s;
        for (int row = 0; row < dialog.list().rowCount(); ++row)
            s.push_back(dialog.list().item(row, 1)->text().toStdString());
        return s;
    }

    // Column 0 of each row holds the picture's path, in row order.
    static std::vector<std::string> paths(BackgroundDialog& dialog) {
        std::vector<std::string> p;
        for (int row = 0; row < dialog.list().rowCount(); ++row)
            p.push_back(dialog.list().item(row, 0)->text().toStdString());
        return p;
    }

    // A real mouse click goes through Qt's event handling, so the button's toggled and clicked
    // signals fire as they would for a user.
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    OffscreenGl gl{16, 16};
    TempDir config, pictures;
    ScopedEnv env;
    QWidget owner;
    std::vector<std::string> messages, captions;
    std::vector<GLuint> released;
};

}  // namespace

// Sizes and positions are expected in pixels exactly, so any change to the template or the font
// scaling shows up here.
TEST_F(BackgroundDialogTest, LaidOutFromTheTemplateInSystemFontUnits) {
    BackgroundDialog dialog(&owner, setup());
    EXPECT_EQ(dialog.windowTitle(), "Custom Background - Marlune Aquarium Screensaver 1.0");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.size(), QSize(530, 270));
    EXPECT_EQ(dialog.button(BackgroundControl::AddImage)->geometry(), QRect(14, 234, 100, 22));
    EXPECT_EQ(dialog.button(BackgroundControl::RemoveImage)->geometry(), QRect(126, 234, 102, 22));
    EXPECT_EQ(dialog.button(BackgroundControl::RemoveAll)->geometry(), QRect(238, 234, 100, 22));
    EXPECT_EQ(dialog.checkButton(BackgroundControl::OwnImage)->geometry(), QRect(16, 20, 18, 20));
    EXPECT_EQ(dialog.checkButton(BackgroundControl::Random)->geometry(), QRect(398, 24, 20, 18));
    EXPECT_EQ(dialog.list().geometry(), QRect(14, 46, 502, 174));
    EXPECT_EQ(dialog.interval().geometry(), QRect(408, 236, 48, 24));
    EXPECT_EQ(dialog.button(BackgroundControl::AddImage)->text(), "Add Image");

    QHeaderView* header = dialog.list().horizontalHeader();
    EXPECT_EQ(dialog.list().model()->headerData(0, Qt::Horizontal).toString(), "Backgrounds Directory");
    EXPECT_EQ(dialog.list().model()->headerData(1, Qt::Horizontal).toString(), "State");
    // The two column sections take 430 + 50 = 480 of the list's 502 pixels.
    EXPECT_EQ(header->sectionSize(0), 430);
    EXPECT_EQ(header->sectionSize(1), 50);
    EXPECT_EQ(dialog.list().palette().color(QPalette::Base), QColor(207, 184, 130));
    EXPECT_EQ(dialog.list().palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(dialog.list().selectionMode(), QAbstractItemView::SingleSelection);

    // Every label's text fits the place the template gives it.
    for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Measures each label's text with the label's own font, as a single line.
        const QSize text = label->fontMetrics().size(0, label->text());
        EXPECT_LE(text.width(), label->width()) << label->text().toStdString();
        EXPECT_LE(text.height(), label->height()) << label->text().toStdString();
    }
    // The defaults: Repeat One, the switch off, 5 seconds.
    EXPECT_TRUE(dialog.checkButton(BackgroundControl::RepeatOne)->isChecked());
    EXPECT_FALSE(dialog.checkButton(BackgroundControl::RepeatAll)->isChecked());
    EXPECT_FALSE(dialog.checkButton(BackgroundControl::Random)->isChecked());
    EXPECT_FALSE(dialog.checkButton(BackgroundControl::OwnImage)->isChecked());
    EXPECT_EQ(dialog.interval().text(), "5");
}

// Non-digit keys are dropped, so "1a-2 .3" leaves "123". The cycling object reports the same text
// as the field.
TEST_F(BackgroundDialogTest, TheIntervalTakesDigitsOnly) {
    BackgroundDialog dialog(&owner, setup());
    dialog.interval().clear();
    QTest::keyClicks(&dialog.interval(), "1a-2 .3");
    EXPECT_EQ(dialog.interval().text(), "123");
    EXPECT_EQ(dialog.cycling().intervalText(), "123");
}

// JPEG input; the texture is then checked for being compressed at level 0.
TEST_F(BackgroundDialogTest, AnAddedPictureBecomesATextureAndIsShownOnceSwitchedOn) {
    BackgroundDialog dialog(&owner, setup());
    const std::string path = picture(1, "jpg");
    dialog.addPictureFile(path);
    EXPECT_EQ(paths(dialog), std::vector<std::string>{path});
    finishLoading(dialog);
    ASSERT_EQ(dialog.cycling().count(), 1);
    const GLuint texture = dialog.cycling().pictures()[0].texture;
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(glIsTexture(texture));
    GLint compressed = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    EXPECT_TRUE(compressed);
    EXPECT_EQ(states(dialog), std::vector<std::string>{"OFF"});
    EXPECT_TRUE(messages.empty());

    click(dialog.checkButton(BackgroundControl::OwnImage));
    EXPECT_TRUE(dialog.checkButton(BackgroundControl::OwnImage)->isChecked());
    // The click alone does not update the choice or the State column; tick() applies it.
    dialog.tick();
    EXPECT_TRUE(dialog.choice().customImageOn);
    // The choice carries the GL texture id as a signed 32-bit value.
    EXPECT_EQ(dialog.choice().currentImage, std::int32_t(texture));
    EXPECT_EQ(states(dialog), std::vector<std::string>{"ON"});

    click(dialog.checkButton(BackgroundControl::OwnImage));
    dialog.tick();
    EXPECT_FALSE(dialog.choice().customImageOn);
    EXPECT_EQ(states(dialog), std::vector<std::string>{"OFF"});
}

// The same path added ten times fills all ten places, so duplicates count toward the limit. The
// eleventh add is refused at once, before any loading.
TEST_F(BackgroundDialogTest, TheEleventhPictureIsRefused) {
    BackgroundDialog dialog(&owner, setup());
    const std::string path = picture(2);
    for (int i = 0; i < 10; ++i) dialog.addPictureFile(path);
    EXPECT_TRUE(messages.empty());
    dialog.addPictureFile(picture(3));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The maximum number of background is: 10");
    EXPECT_EQ(captions[0], "MarluneScr");
    finishLoading(dialog);
    EXPECT_EQ(dialog.list().rowCount(), 10);
    for (const auto& p : dialog.cycling().pictures()) EXPECT_NE(p.texture, 0u);
    // Loading the ten accepted copies adds no further message.
    EXPECT_EQ(messages.size(), 1u);
}

// Adding a bad file after a good one, while cycling, reports it and drops its row. It also turns
// the good row OFF and stops the cycle.
TEST_F(BackgroundDialogTest, AFileThatIsNoPictureIsNamedInTheMessageAndStopsTheCycle) {
    BackgroundDialog dialog(&owner, setup());
    dialog.addPictureFile(picture(4));
    click(dialog.checkButton(BackgroundControl::OwnImage));
    finishLoading(dialog);
    dialog.tick();
    EXPECT_EQ(states(dialog), std::vector<std::string>{"ON"});

    const std::string text = pictures / "notes.jpg";
    // A text file with a .jpg name, so only decoding can reject it.
    writeFile(text, "a shopping list, not a picture");
    dialog.addPictureFile(text);
    finishLoading(dialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "(" + text + ")image loading error.");
    EXPECT_EQ(captions[0], "MarluneScr");
    EXPECT_EQ(paths(dialog), std::vector<std::string>{pictures / "picture4.png"});
    EXPECT_EQ(states(dialog), std::vector<std::string>{"OFF"});
    EXPECT_FALSE(dialog.cycling().cycling());
}

// textures[i] belongs to row i, as added: picture5, picture6, picture7.
TEST_F(BackgroundDialogTest, RemovingAPictureDeletesItsTexture) {
    BackgroundDialog dialog(&owner, setup());
    for (int i = 5; i < 8; ++i) dialog.addPictureFile(picture(i));
    finishLoading(dialog);
    std::vector<GLuint> textures;
    for (const auto& p : dialog.cycling().pictures()) textures.push_back(p.texture);
    ASSERT_EQ(textures.size(), 3u);

    dialog.list().selectRow(1);
    // Removing clears the selection, which is why the next Remove Image click finds nothing to
    // remove.
    click(dialog.button(BackgroundControl::RemoveImage));
    EXPECT_FALSE(glIsTexture(textures[1]));
    EXPECT_TRUE(glIsTexture(textures[0]));
    EXPECT_EQ(released, std::vector<GLuint>{textures[1]});
    EXPECT_EQ(paths(dialog), (std::vector<std::string>{pictures / "picture5.png", pictures / "picture7.png"}));
    EXPECT_TRUE(dialog.list().selectedItems().isEmpty());

    // Nothing selected: nothing removed.
    click(dialog.button(BackgroundControl::RemoveImage));
    EXPECT_EQ(dialog.list().rowCount(), 2);

    click(dialog.button(BackgroundControl::RemoveAll));
    EXPECT_EQ(dialog.list().rowCount(), 0);
    EXPECT_FALSE(glIsTexture(textures[0]));
    EXPECT_FALSE(glIsTexture(textures[2]));
    // Remove All releases what is left in row order, after the earlier single removal.
    EXPECT_EQ(released, (std::vector<GLuint>{textures[1], textures[0], textures[2]}));
    // With no pictures left, the current image falls back to 0.
    EXPECT_EQ(dialog.choice().currentImage, 0);
}

// Removal before the upload means no texture is ever made, so none is released and no error is
// reported.
TEST_F(BackgroundDialogTest, APictureRemovedWhileItDecodesLeavesNoTexture) {
    BackgroundDialog dialog(&owner, setup());
    dialog.addPictureFile(picture(8));
    click(dialog.button(BackgroundControl::RemoveAll));  // before its upload
    finishLoading(dialog);
    EXPECT_EQ(dialog.list().rowCount(), 0);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackgroundDialogTest, TheStatesFollowTheCycleTickByTick) {
    BackgroundDialog dialog(&owner, setup());
    for (int i = 10; i < 13; ++i) dialog.addPictureFile(picture(i));
    finishLoading(dialog);
    // Repeat All and Repeat One exclude each other, so checking one unchecks the other.
    click(dialog.checkButton(BackgroundControl::RepeatAll));
    EXPECT_TRUE(dialog.checkButton(BackgroundControl::RepeatAll)->isChecked());
    EXPECT_FALSE(dialog.checkButton(BackgroundControl::RepeatOne)->isChecked())
        << "one mode at a time";
    dialog.interval().clear();
    // An interval of 0 lets every tick move on to the next picture.
    QTest::keyClicks(&dialog.interval(), "0");
    click(dialog.checkButton(BackgroundControl::OwnImage));

    // Repeat All with nothing shown begins with the second picture.
    using States = std::vector<std::string>;
    // Rows 1, 2 and then 0: the cycle wraps to the first picture after the last.
    dialog.tick();
    EXPECT_EQ(states(dialog), (States{"OFF", "ON", "OFF"}));
    dialog.tick();
    EXPECT_EQ(states(dialog), (States{"OFF", "OFF", "ON"}));
    dialog.tick();
    EXPECT_EQ(states(dialog), (States{"ON", "OFF", "OFF"}));

    // A double-click shows the picture under it.
    QTableWidget& list = dialog.list();
    const QRect third = list.visualRect(list.model()->index(2, 0));
    // The single click selects the row before the double-click acts on it. The picture is shown at
    // once, without a tick.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(states(dialog), (States{"OFF", "OFF", "ON"}));
    EXPECT_EQ(dialog.choice().currentImage, std::int32_t(dialog.cycling().pictures()[2].texture));

    // With 1 second, five ticks pass before the next change.
    dialog.interval().clear();
    QTest::keyClicks(&dialog.interval(), "1");
    int changes = 0;
    // Counts ticks that change any row's state, comparing the states before and after each tick.
    for (int i = 0; i < 10; ++i) {
        const States s = states(dialog);
        dialog.tick();
        changes += states(dialog) != s;
    }
    EXPECT_EQ(changes, 2) << "every fifth tick";
}

// Checks that settings reach the file while the dialog stays hidden, and that a new dialog built
// on the same file restores them.
TEST_F(BackgroundDialogTest, SettingsAreWrittenWithoutHidingAndReadBack) {
    const std::string first = picture(20), second = picture(21, "jpg");
    {
        BackgroundDialog dialog(&owner, setup());
        dialog.addPictureFile(first);
        dialog.addPictureFile(second);
        // Random is checked, so both repeat keys are stored as 0.
        click(dialog.checkButton(BackgroundControl::Random));
        click(dialog.checkButton(BackgroundControl::OwnImage));
        dialog.interval().clear();
        QTest::keyClicks(&dialog.interval(), "12");
        finishLoading(dialog);
        // Lets pending work run before the file is read; the dialog is never shown.
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());

        const platform::ProfileFile file(settingsPath());
        EXPECT_EQ(file.readString("Custom Images", "RandomImage"), "1");
        EXPECT_EQ(file.readString("Custom Images", "CycImage"), "0");
        EXPECT_EQ(file.readString("Custom Images", "RepeatImage"), "0");
        EXPECT_EQ(file.readString("Custom Images", "OwnImage"), "1");
        EXPECT_EQ(file.readString("Custom Images", "ImageTime"), "12");
        // ImageSum counts the entries, and ImageListN keeps the order in which files were added.
        EXPECT_EQ(file.readString("Custom Images", "ImageSum"), "2");
        EXPECT_EQ(file.readString("Custom Images", "ImageList0"), first);
        EXPECT_EQ(file.readString("Custom Images", "ImageList1"), second);

        // The view's teardown: the textures go, the list stays saved.
        std::vector<GLuint> textures;
        for (const auto& p : dialog.cycling().pictures()) textures.push_back(p.texture);
        // Releasing deletes every texture but keeps the list, and resets the current image to 0;
        // saveNow then writes the list before the dialog goes out of scope.
        dialog.releaseTextures();
        for (GLuint texture : textures) EXPECT_FALSE(glIsTexture(texture));
        EXPECT_EQ(released, textures);
        EXPECT_EQ(dialog.choice().currentImage, 0);
        dialog.saveNow();
    }
    BackgroundDialog again(&owner, setup());
    EXPECT_EQ(paths(again), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(again.checkButton(BackgroundControl::Random)->isChecked());
    EXPECT_FALSE(again.checkButton(BackgroundControl::RepeatAll)->isChecked());
    EXPECT_FALSE(again.checkButton(BackgroundControl::RepeatOne)->isChecked());
    EXPECT_TRUE(again.checkButton(BackgroundControl::OwnImage)->isChecked());
    EXPECT_EQ(again.interval().text(), "12");
    // The cycle is already on before loading finishes, restored from the file alone.
    EXPECT_TRUE(again.cycling().cycling()) << "pictures and the switch were saved";
    finishLoading(again);
    for (const auto& p : again.cycling().pictures()) EXPECT_TRUE(glIsTexture(p.texture));

    // An empty interval is saved empty and comes back as 5.
    again.interval().selectAll();
    QTest::keyClick(&again.interval(), Qt::Key_Backspace);
    QApplication::processEvents();
    // The "missing" default would come back if the key were absent, so an empty result shows the
    // key is stored with an empty value.
    EXPECT_EQ(platform::ProfileFile(settingsPath()).readString("Custom Images", "ImageTime", "missing"), "");
    BackgroundDialog third(&owner, setup());
    // An empty stored interval reads back as the default of 5.
    EXPECT_EQ(third.interval().text(), "5");
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackgroundDialogTest, EnterDoesNothingAndEscapeHidesAndSaves) {
    BackgroundDialog dialog(&owner, setup());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Return on the dialog and Enter in the interval field both leave it open.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog.interval(), Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());

    click(dialog.checkButton(BackgroundControl::RepeatAll));
    // Escape both hides the dialog and writes the settings, synchronously.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Saved at once, before the event loop comes back.
    EXPECT_EQ(platform::ProfileFile(settingsPath()).readString("Custom Images", "CycImage"), "1");
    // Hiding does not stop or reset the chosen mode.
    EXPECT_EQ(dialog.cycling().mode(), Mode::RepeatAll) << "the cycle goes on";
}
