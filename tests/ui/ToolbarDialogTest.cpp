#include "ClockReader.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "controls/ClockLayout.h"
#include "ui/FishSettingsDialog.h"
#include "ui/ToolbarDialog.h"

#include <QApplication>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

namespace {

class ToolbarDialogTest : public ::testing::Test {
protected:
    ToolbarDialogTest() { env.set("XDG_CONFIG_HOME", config.path()); }

    TempDir config;
    ScopedEnv env;
    QWidget owner;
    FishPopulation population;
    ToolbarDialog toolbar{&owner, population};
};

// Counts the key presses that reach a widget.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

}  // namespace

TEST_F(ToolbarDialogTest, EachButtonLeavesItsRequestCode) {
    EXPECT_EQ(toolbar.requestCode, Feed);
    const std::pair<ToolbarControl, std::int32_t> buttons[] = {
        {ToolbarControl::TouchFish, Touch},
        {ToolbarControl::ZoomInFish, ZoomIn},
        {ToolbarControl::ZoomOutFish, ZoomOut},
        {ToolbarControl::FeedFish, Feed},
        {ToolbarControl::CustomMusic, ShowMusic},
        {ToolbarControl::CustomImage, ShowImage},
        {ToolbarControl::Exit, Exit}};
    for (const auto& [id, code] : buttons) {
        QTest::mouseClick(toolbar.button(id), Qt::LeftButton);
        EXPECT_EQ(toolbar.requestCode, code) << int(id);
    }
    // Two presses before the view looks: the later one counts.
    QTest::mouseClick(toolbar.button(ToolbarControl::TouchFish), Qt::LeftButton);
    QTest::mouseClick(toolbar.button(ToolbarControl::ZoomOutFish), Qt::LeftButton);
    EXPECT_EQ(toolbar.requestCode, ZoomOut);
}

TEST_F(ToolbarDialogTest, AddFishRunsTheDialogModallyWhileOtherTimersKeepTicking) {
    toolbar.requestCode = Touch;
    int frames = 0;
    QTimer frameTimer;  // stands for the view's 20 ms tick
    QObject::connect(&frameTimer, &QTimer::timeout, [&] { ++frames; });
    frameTimer.start(20);
    bool wasModal = false;
    QTimer::singleShot(400, [&] {
        auto* dialog = dynamic_cast<FishSettingsDialog*>(QApplication::activeModalWidget());
        wasModal = dialog != nullptr;
        if (dialog) {
            EXPECT_EQ(dialog->parentWidget(), &owner);
            dialog->close();
        }
    });
    const int before = frames;
    // Returns when the dialog ends.
    QTest::mouseClick(toolbar.button(ToolbarControl::AddFish), Qt::LeftButton);
    EXPECT_TRUE(wasModal);
    EXPECT_GE(frames - before, 10);
    EXPECT_EQ(toolbar.requestCode, Touch);
}

TEST_F(ToolbarDialogTest, StripButtonsTitleAndLinkWhereTheLayoutPutsThem) {
    EXPECT_EQ(toolbar.size(), QSize(2016, 64));
    EXPECT_TRUE(toolbar.mask().isEmpty());  // the shipped bitmap has no colour key
    const std::pair<ToolbarControl, int> xs[] = {
        {ToolbarControl::FeedFish, 14},     {ToolbarControl::TouchFish, 126},
        {ToolbarControl::ZoomInFish, 238},  {ToolbarControl::ZoomOutFish, 360},
        {ToolbarControl::AddFish, 494},     {ToolbarControl::CustomMusic, 606},
        {ToolbarControl::CustomImage, 738}, {ToolbarControl::Exit, 870}};
    for (const auto& [id, x] : xs) {
        IconButton* b = toolbar.button(id);
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_EQ(b->x(), x);
        // The 32-pixel icon is never cut, and the caption fits beside it.
        EXPECT_GE(b->height(), 32 + 2);
        EXPECT_GE(b->y(), 0);
        EXPECT_LE(b->geometry().bottom(), 63);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 38 - 2);
    }
    EXPECT_EQ(toolbar.clock().geometry(), QRect(998, 22, 120, 30));
    EXPECT_EQ(toolbar.title().palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(toolbar.link().palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(toolbar.link().text(), "Help and about");
    EXPECT_TRUE(toolbar.link().address().startsWith("file:///"));
    EXPECT_TRUE(toolbar.link().address().endsWith("/help/index.html"));
}

TEST_F(ToolbarDialogTest, TheClockShowsTheLocalTimeGreenOnBlack) {
    toolbar.show();
    DigitalClock& clock = toolbar.clock();
    clock.grab();  // the first paint makes its surface
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QTime before = QTime::currentTime();
        toolbar.clockTick();
        const QImage image = clock.grab().toImage();
        if (QTime::currentTime().second() != before.second()) continue;  // a second passed

        EXPECT_EQ(clock.backColor(), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
        const ClockLayout layout =
            ClockLayout::place(clock.originX(), clock.digitWidth(), clock.gap(), before.hour(),
                               before.minute(), before.second());
        const int shown[6] = {before.hour() / 10,   before.hour() % 10,
                              before.minute() / 10, before.minute() % 10,
                              before.second() / 10, before.second() % 10};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(readDigit(image, layout.digits[i].x, clock.margin(), clock.digitWidth(),
                                QColor(0, 255, 0)),
                      shown[i])
                << "digit " << i;
        return;
    }
    FAIL() << "the second kept changing";
}

TEST_F(ToolbarDialogTest, EnterAndEscapeDoNothingAndGoNoFurther) {
    owner.show();  // the strip is a child of its owner
    toolbar.show();
    KeyCounter ownerKeys;
    owner.installEventFilter(&ownerKeys);
    toolbar.requestCode = Touch;
    toolbar.button(ToolbarControl::ZoomInFish)->setFocus();  // ZoomIn
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(toolbar.windowHandle(), key);
        EXPECT_TRUE(toolbar.isVisible());
        EXPECT_EQ(toolbar.requestCode, Touch) << key;
    }
    EXPECT_EQ(ownerKeys.presses, 0);
}

namespace {

// The toolbar as it shows, and the colour at a point of one button's face:
// `fromFoot` pixels above the button's lower edge, at its centre.
QRgb buttonPixel(ToolbarDialog& toolbar, ToolbarControl id, int fromFoot) {
    const QImage image = toolbar.grab().toImage();
    const QRect place = toolbar.button(id)->geometry();
    return image.pixel(place.center().x(), place.bottom() - fromFoot);
}

bool looksMarked(ToolbarDialog& toolbar, ToolbarControl id) {
    // The bar sits just above the two-pixel light edge at the foot.
    return buttonPixel(toolbar, id, 2) == ModeMarker::bar;
}

}  // namespace

TEST_F(ToolbarDialogTest, TheButtonOfTheModeInForceLooksPressedIn) {
    const ToolbarControl modes[] = {ToolbarControl::FeedFish, ToolbarControl::TouchFish,
                                    ToolbarControl::ZoomInFish, ToolbarControl::ZoomOutFish};
    const ToolbarControl others[] = {ToolbarControl::AddFish, ToolbarControl::CustomMusic,
                                     ToolbarControl::CustomImage, ToolbarControl::Exit};
    const auto expectOnlyMarked = [&](const ToolbarControl* expected) {
        for (ToolbarControl id : modes) {
            EXPECT_EQ(looksMarked(toolbar, id), expected && id == *expected) << int(id);
            EXPECT_EQ(toolbar.markedButton() == toolbar.button(id), expected && id == *expected)
                << int(id);
        }
        for (ToolbarControl id : others) EXPECT_FALSE(looksMarked(toolbar, id)) << int(id);
    };

    // Feeding is the mode at start.
    expectOnlyMarked(&modes[0]);
    // A marked face differs from the plain one in the middle as well: tinted.
    EXPECT_NE(buttonPixel(toolbar, ToolbarControl::FeedFish, 12),
              buttonPixel(toolbar, ToolbarControl::TouchFish, 12));

    for (const ToolbarControl& id : modes) {
        QTest::mouseClick(toolbar.button(id), Qt::LeftButton);
        expectOnlyMarked(&id);
        // The mark lets the mouse through to the button under it.
        const QRect place = toolbar.button(id)->geometry();
        EXPECT_EQ(toolbar.childAt(place.center()), toolbar.button(id));
    }

    // A dialog's button leaves no mode marked; nor does the view's Idle.
    QTest::mouseClick(toolbar.button(ToolbarControl::CustomMusic), Qt::LeftButton);
    expectOnlyMarked(nullptr);
    toolbar.requestCode = Touch;
    toolbar.clockTick();
    expectOnlyMarked(&modes[1]);
    toolbar.requestCode = Idle;
    toolbar.clockTick();
    expectOnlyMarked(nullptr);
}

// The strip lies inside the frame, over the aquarium: neither Tab nor a
// click may take the keyboard from the aquarium, which keeps its keys.
TEST_F(ToolbarDialogTest, TheStripNeverTakesTheKeyboardFromTheAquarium) {
    EXPECT_FALSE(toolbar.isWindow());
    QWidget aquarium(&owner);
    aquarium.setFocusPolicy(Qt::StrongFocus);
    owner.show();
    toolbar.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    aquarium.setFocus();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &aquarium)
            << "Tab reached " << QApplication::focusWidget()->metaObject()->className();
    }
    QTest::mouseClick(toolbar.button(ToolbarControl::FeedFish), Qt::LeftButton);
    EXPECT_EQ(toolbar.requestCode, Feed);
    EXPECT_EQ(QApplication::focusWidget(), &aquarium);
}
