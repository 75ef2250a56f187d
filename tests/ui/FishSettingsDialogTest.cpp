/*
 * Drives FishSettingsDialog against a real settings file under a temporary XDG_CONFIG_HOME. It
 * covers the counts the dialog opens with, its fixed layout, editing by mouse and by letter keys,
 * the mark and counts drawn in the species picture, its timed save, and which ways of closing keep
 * the edits. Every dialog is built over the fixture's FishPopulation, which it writes the tank's
 * counts into. Results are read back from dialog.rules(), the widgets, grabbed images, the
 * settings file or that population.
 */
#include "ScopedEnv.h"
#include "TempDir.h"
#include "settings/FishPopulation.h"
#include "ui/FishSettingsDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

class FishSettingsDialogTest : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the temporary directory and creates its marlune subdirectory,
    // which is where settingsPath() expects the dialog's file.
    FishSettingsDialogTest() {
        env.set("XDG_CONFIG_HOME", config.path());
        ::mkdir((config / "marlune").c_str(), 0700);
    }

    std::string settingsPath() const { return config / "marlune/MarlunSet.ini"; }
    std::string settings() const { return readFile(settingsPath()); }
    void store(const std::string& contents) { writeFile(settingsPath(), contents); }

    // Lets timers run for a while.
    static void runFor(int ms) {
        // Pumps the event queue in slices of at most 10 ms until ms milliseconds have passed, so
        // that the dialog's timers fire as they would in a running event loop.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The same midpoint as in the rules test, as a QPoint clicked straight on the dialog, so the
    // picture's cells are taken to start at the dialog's top-left corner.
    static QPoint middleOf(int species) {
        const FishCountRules::Cell c = FishCountRules::cellRect(species);
        return {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    }

    // config is declared before env, so it already exists when the constructor body reads its
    // path.
    TempDir config;
    ScopedEnv env;
    QWidget owner;
    // Shared by every dialog a test builds; the closing test resets it between cases.
    FishPopulation population;  // the tank's, which the dialog changes
};

// The Fish Number section as the dialog writes it.
std::string fishSection(const std::array<int, 14>& counts) {
    // Lines end in \n alone and all keys Fish0 to Fish13 are present, which is the exact text a
    // save produces. fishSection({}) is the header followed by fourteen lines FishN=0.
    std::string text = "[Fish Number]\n";
    for (int i = 0; i < 14; ++i) text += "Fish" + std::to_string(i) + "=" + std::to_string(counts[i]) + "\n";
    return text;
}

}  // namespace

TEST_F(FishSettingsDialogTest, OpensWithTheStoredCounts) {
    // The section name matches despite its lower case, and CRLF line ends are read. -2 and the
    // non-number abc both load as 0, which leaves 3 + 20 = 23.
    store("[Aquarium Settings]\r\nFOGNONGDU=25\r\n[fish number]\r\nFish0=3\r\nFish1=-2\r\n"
          "Fish2=abc\r\nFish3=20\r\n");
    FishSettingsDialog dialog(&owner, population);
    FishCountRules::Counts expected{};
    expected[0] = 3, expected[3] = 20;
    EXPECT_EQ(dialog.rules().counts(), expected);
    EXPECT_EQ(dialog.rules().selected(), -1);
    EXPECT_EQ(dialog.totalLabel().text(), "Total: 23   (Max:14)");

    // A file without the fish section opens an empty tank.
    store("[Aquarium Settings]\nFOGNONGDU=25\n");
    FishSettingsDialog empty(&owner, population);
    EXPECT_EQ(empty.rules().counts(), FishCountRules::Counts{});
    EXPECT_EQ(empty.totalLabel().text(), "Total: 0   (Max:14)");
}

TEST_F(FishSettingsDialogTest, LayoutFitsThePictureAndNothingOverlaps) {
    FishSettingsDialog dialog(&owner, population);
    // 501 by 561 pixels; the species picture holds the area above y 512, which is why every
    // visible control must start at or below that line.
    EXPECT_EQ(dialog.size(), QSize(501, 561));
    // OK and Cancel stay hidden.
    EXPECT_FALSE(dialog.button(FishSettingsControl::Ok)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.button(FishSettingsControl::Cancel)->isVisibleTo(&dialog));
    std::vector<QWidget*> shown;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&dialog)) shown.push_back(child);
    ASSERT_EQ(shown.size(), 6u);  // four buttons, the link and the total
    for (QWidget* a : shown) {
        EXPECT_TRUE(dialog.rect().contains(a->geometry())) << a->metaObject()->className();
        EXPECT_GE(a->geometry().top(), 512);  // below the species picture
        for (QWidget* b : shown) {
            if (a == b) continue;
            // Every pair of visible controls is checked, so no two of them may overlap.
            EXPECT_FALSE(a->geometry().intersects(b->geometry()));
        }
    }
    for (FishSettingsControl id : {FishSettingsControl::Add, FishSettingsControl::Delete,
                                   FishSettingsControl::Random, FishSettingsControl::Clear}) {
        IconButton* b = dialog.button(id);
        // Each label must fit its button with two pixels to spare.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 2) << int(id);
    }
    const QPalette total = dialog.totalLabel().palette();
    // The total is drawn in blue on a pale yellow background.
    EXPECT_EQ(total.color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(total.color(QPalette::Window), QColor(255, 255, 239));
}

TEST_F(FishSettingsDialogTest, ClicksSelectDoubleClicksAddAndDelete) {
    FishSettingsDialog dialog(&owner, population);
    dialog.show();
    // A single click only selects. Each left double-click adds exactly one fish, so two give 2,
    // and a right-button double-click removes one.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, middleOf(6));
    EXPECT_EQ(dialog.rules().selected(), 6);
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, middleOf(6));
    EXPECT_EQ(dialog.rules().counts()[6], 1);
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, middleOf(6));
    EXPECT_EQ(dialog.rules().counts()[6], 2);
    QTest::mouseDClick(&dialog, Qt::RightButton, {}, middleOf(6));
    EXPECT_EQ(dialog.rules().counts()[6], 1);
    EXPECT_EQ(dialog.totalLabel().text(), "Total: 1   (Max:14)");

    // The buttons act on the same selection as the mouse: Add and Delete, then Random, which ends
    // the selection and keeps the total to 13, then Clear.
    QTest::mouseClick(dialog.button(FishSettingsControl::Add), Qt::LeftButton);
    EXPECT_EQ(dialog.rules().counts()[6], 2);
    QTest::mouseClick(dialog.button(FishSettingsControl::Delete), Qt::LeftButton);
    EXPECT_EQ(dialog.rules().counts()[6], 1);
    QTest::mouseClick(dialog.button(FishSettingsControl::Random), Qt::LeftButton);
    EXPECT_EQ(dialog.rules().selected(), -1);
    EXPECT_LE(dialog.rules().total(), 13);
    QTest::mouseClick(dialog.button(FishSettingsControl::Clear), Qt::LeftButton);
    EXPECT_EQ(dialog.rules().total(), 0);
}

TEST_F(FishSettingsDialogTest, LetterKeysWorkWhicheverControlHasTheFocus) {
    FishSettingsDialog dialog(&owner, population);
    dialog.show();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, middleOf(2));
    // The keys are sent to the window handle while a button holds the focus, so the letters must
    // reach the dialog whichever widget has the focus.
    dialog.button(FishSettingsControl::Random)->setFocus();  // Random has the focus
    QWindow* window = dialog.windowHandle();
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(dialog.rules().counts()[2], 2);
    QTest::keyClick(window, Qt::Key_D);
    EXPECT_EQ(dialog.rules().counts()[2], 1);
    // C empties the tank but keeps species 2 selected, the same as the Clear button.
    QTest::keyClick(window, Qt::Key_C);
    EXPECT_EQ(dialog.rules().total(), 0);
    EXPECT_EQ(dialog.rules().selected(), 2);
    // With rand() from seed 1 the draws' parities give nine fish.
    std::srand(1);
    QTest::keyClick(window, Qt::Key_R);
    EXPECT_EQ(dialog.rules().selected(), -1);
    // The counts listed add up to 9, which the label must show.
    EXPECT_EQ(dialog.rules().counts(),
              (FishCountRules::Counts{1, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(dialog.totalLabel().text(), "Total: 9   (Max:14)");
}

TEST_F(FishSettingsDialogTest, TheMarkInvertsTheSelectedCellAndAClickBelowRemovesIt) {
    FishSettingsDialog dialog(&owner, population);
    dialog.show();
    const QImage before = dialog.grab().toImage();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, middleOf(7));
    const QImage marked = dialog.grab().toImage();
    const FishCountRules::Cell cell = FishCountRules::cellRect(7);
    const QPoint inside = middleOf(7), corner(cell.left + 2, cell.bottom - 3);
    const QRgb was = before.pixel(inside);
    // Only the low 24 bits, the RGB part, are compared, so alpha does not count; every colour
    // channel must be inverted.
    EXPECT_EQ(marked.pixel(inside) & 0xffffff, ~was & 0xffffff);
    // The point two pixels in from the left edge and three up from the bottom stays unchanged, so
    // the mark does not fill the whole cell, and cell 8 shows that the mark does not spill over.
    EXPECT_EQ(marked.pixel(corner), before.pixel(corner));
    const QPoint otherCell = middleOf(8);
    EXPECT_EQ(marked.pixel(otherCell), before.pixel(otherCell));

    // (250, 460) is below the last row (y over 450), so the click deselects and the picture
    // returns exactly to its first state.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(250, 460));
    EXPECT_EQ(dialog.rules().selected(), -1);
    EXPECT_EQ(dialog.grab().toImage(), before);
}

TEST_F(FishSettingsDialogTest, EachCountIsPrintedInItsCellsCorner) {
    // Species 0 starts at 3 and A makes it 4; the click below the grid then removes the mark, so
    // only the drawing of the count differs.
    store(fishSection({3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    FishSettingsDialog dialog(&owner, population);
    dialog.show();
    const QImage three = dialog.grab().toImage();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, middleOf(0));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A);
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(250, 460));  // no mark
    const QImage four = dialog.grab().toImage();

    const FishCountRules::Cell cell = FishCountRules::cellRect(0);
    // The count is printed inside the 20 by 20 square at the cell's top-left corner.
    const QRect square(cell.left, cell.top, 20, 20);
    bool changedInside = false;
    // Pixels from y 512 down are not compared, because the total label there changes from 4 to 5
    // along with the count.
    for (int y = 0; y < three.height(); ++y)
        for (int x = 0; x < three.width(); ++x) {
            const bool differs = three.pixel(x, y) != four.pixel(x, y);
            if (square.contains(x, y)) changedInside |= differs;
            else if (differs && y < 512) FAIL() << "changed outside the count square at " << x << "," << y;
        }
    EXPECT_TRUE(changedInside);
}

// A count of ten thousand digits in the file puts 14 fish in the tank, and
// the picture says 14, not the saturated number.
TEST_F(FishSettingsDialogTest, AnAbsurdCountShowsTheFishThatSwim) {
    // Stores Fish0 alone, opens a dialog and crops a 40 by 20 area at species 0's corner, which is
    // wider than the count square so that longer numbers are caught too.
    const auto countSquare = [&](const std::string& fish0) {
        store("[Fish Number]\nFish0=" + fish0 + "\n");
        FishSettingsDialog dialog(&owner, population);
        dialog.show();
        const FishCountRules::Cell cell = FishCountRules::cellRect(0);
        return dialog.grab().toImage().copy(cell.left, cell.top, 40, 20);
    };
    // Ten thousand nines saturate on loading, yet the square shows the 14 that swim. The 13
    // against 14 comparison proves that the crop shows the digits at all.
    EXPECT_EQ(countSquare(std::string(10000, '9')), countSquare("14"));
    EXPECT_NE(countSquare("13"), countSquare("14"));
}

TEST_F(FishSettingsDialogTest, TheTimerSavesAndAppliesOnlyTheLatest) {
    // YINLIANG is an unrelated key that the save must keep, and Fish0=-2 must come back as 0.
    store("[Aquarium Settings]\nYINLIANG=5\n" +
          fishSection({-2, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    FishSettingsDialog dialog(&owner, population);
    dialog.show();
    // 700 ms runs past the first half second, in which the closing test relies on nothing yet
    // being saved.
    runFor(700);
    EXPECT_EQ(settings(), "[Aquarium Settings]\nYINLIANG=5\n" +
                              fishSection({0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The tank's population takes 14 for species 3's stored 20 and 1 for species 13.
    EXPECT_EQ(population.counts[3], 14);
    EXPECT_EQ(population.counts[13], 1);

    // Clear after the first save: the next timer run writes the zeros and empties the tank, so
    // only the latest counts are applied.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_C);
    runFor(700);
    EXPECT_EQ(population.counts, FishPopulation{}.counts);
    EXPECT_NE(settings().find("Fish3=0\n"), std::string::npos);
}

TEST_F(FishSettingsDialogTest, OkEnterAndTheCloseBoxSaveCancelAndEscapeDoNot) {
    // how labels the trace, close closes the dialog one way, and saves says whether that way keeps
    // the edit.
    struct Case {
        const char* how;
        void (*close)(FishSettingsDialog&);
        bool saves;
    };
    const Case cases[] = {
        {"cancel", [](FishSettingsDialog& d) { d.button(FishSettingsControl::Cancel)->click(); },
         false},
        {"escape", [](FishSettingsDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Escape); },
         false},
        {"ok", [](FishSettingsDialog& d) { d.button(FishSettingsControl::Ok)->click(); }, true},
        {"enter", [](FishSettingsDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Return); },
         true},
        {"close box", [](FishSettingsDialog& d) { d.close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        store(fishSection({}));
        // The population is shared by all cases, so it is reset along with the file.
        population = {};
        FishSettingsDialog dialog(&owner, population);
        dialog.show();
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, middleOf(4));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A);  // within the first half second
        // The dialog closes before the timer's first save, so only the close itself can store the
        // added fish.
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        std::array<int, 14> expected{};
        if (c.saves) expected[4] = 1;
        // Cancel and Escape leave the file as fishSection({}) wrote it and the tank empty. OK,
        // Enter and the close box store Fish4=1 and apply it.
        EXPECT_EQ(settings(), fishSection(expected));
        EXPECT_EQ(population.counts[4], expected[4]);
    }
}
