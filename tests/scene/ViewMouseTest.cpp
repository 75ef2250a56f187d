#include "resources/ProgramImages.h"
#include "scene/AquariumView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace {

void send(AquariumView& view, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

bool showsCursor(const AquariumView& view, CursorId id) {
    const QCursor expected = programCursor(id);
    return view.cursor().hotSpot() == expected.hotSpot() &&
           view.cursor().pixmap().toImage() == expected.pixmap().toImage();
}

// The system's cursor: none set on the window.
bool showsSystemCursor(const AquariumView& view) { return view.cursor().shape() == Qt::ArrowCursor; }

struct Case {
    std::int32_t mode;
    std::optional<CursorId> cursorDown, cursorUp;  // none: the system's cursor
    bool feedRequest;
    bool downAfterRelease;  // a click for the fish waits for their pick pass
};

class ViewMouseTest : public ::testing::TestWithParam<Case> {};

TEST_P(ViewMouseTest, LeftClickRecordsThePointAndShowsTheModesCursor) {
    const Case& c = GetParam();
    AquariumView view;
    view.scene.mode = c.mode;
    view.setCursor(Qt::WaitCursor);

    send(view, QEvent::MouseButtonPress, Qt::LeftButton, {120, 45});
    EXPECT_EQ(view.scene.mouseX, 120);
    EXPECT_EQ(view.scene.mouseY, 45);
    EXPECT_TRUE(view.scene.buttonDown);
    EXPECT_EQ(view.scene.feedRequest, c.feedRequest);
    if (c.cursorDown) {
        EXPECT_TRUE(showsCursor(view, *c.cursorDown));
    } else {
        EXPECT_TRUE(showsSystemCursor(view));
    }

    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, {120, 45});
    EXPECT_EQ(view.scene.buttonDown, c.downAfterRelease);
    if (c.cursorUp) {
        EXPECT_TRUE(showsCursor(view, *c.cursorUp));
    } else {
        EXPECT_TRUE(showsSystemCursor(view));
    }

    send(view, QEvent::MouseMove, Qt::NoButton, {300, 200});
    EXPECT_EQ(view.scene.mouseX, 300);
    EXPECT_EQ(view.scene.mouseY, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ViewMouseTest,
    ::testing::Values(Case{Feed, CursorId::FeedDown, CursorId::Feed, true, false},
                      Case{Touch, CursorId::TouchDown, CursorId::TouchDown, false, true},
                      Case{ZoomIn, CursorId::ZoomInDown, CursorId::ZoomIn, false, true},
                      Case{ZoomOut, CursorId::ZoomOutDown, CursorId::ZoomOut, false, true},
                      Case{Idle, std::nullopt, std::nullopt, false, true},
                      Case{ShowMusic, std::nullopt, std::nullopt, false, true},
                      Case{ShowImage, std::nullopt, std::nullopt, false, true}),
    [](const auto& test) { return "Mode" + std::to_string(test.param.mode); });

// A mode's cursor goes when the mode gives way to one without a cursor (a
// dialog was opened from the toolbar): the next mouse event shows the
// system's cursor again.
TEST(ViewMouse, TheModesCursorGoesInModesWithoutOne) {
    for (std::int32_t mode : {Idle, ShowMusic, ShowImage}) {
        AquariumView view;
        view.scene.mode = Touch;
        send(view, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        send(view, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
        ASSERT_TRUE(showsCursor(view, CursorId::TouchDown));
        view.scene.mode = mode;
        send(view, QEvent::MouseMove, Qt::NoButton, {20, 20});
        EXPECT_TRUE(showsSystemCursor(view)) << mode;
    }
}

// The second click of a double click only updates the cursor. What a
// QWindow gets from Qt 6 on X11 is a press, a release, a second press, the
// double click and a release; where the double click comes in place of the
// second press, it is not a click either.
TEST(ViewMouse, TheSecondClickOfADoubleClickIsNoClick) {
    using Event = std::pair<QEvent::Type, QPointF>;
    constexpr QPointF first(100, 100), second(104, 101);
    const std::vector<std::vector<Event>> secondClicks = {
        {{QEvent::MouseButtonPress, second},
         {QEvent::MouseButtonDblClick, second},
         {QEvent::MouseButtonRelease, second}},
        {{QEvent::MouseButtonDblClick, second}, {QEvent::MouseButtonRelease, second}},
    };
    for (std::int32_t mode : {Feed, Touch, ZoomIn, ZoomOut}) {
        for (std::size_t order = 0; order < secondClicks.size(); ++order) {
            for (bool firstTaken : {false, true}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", order " + std::to_string(order) +
                             (firstTaken ? ", first click taken" : ", first click pending"));
                AquariumView view;
                view.scene.mode = mode;
                send(view, QEvent::MouseButtonPress, Qt::LeftButton, first);
                send(view, QEvent::MouseButtonRelease, Qt::LeftButton, first);
                bool& pending = mode == Feed ? view.scene.feedRequest : view.scene.buttonDown;
                ASSERT_TRUE(pending);
                // The frame's pick pass takes the first click, or has not run yet.
                if (firstTaken) view.scene.feedRequest = view.scene.buttonDown = false;

                for (const auto& [type, at] : secondClicks[order]) send(view, type, Qt::LeftButton, at);
                EXPECT_EQ(pending, !firstTaken);
                // A first click still pending is taken where it was made; the
                // double click itself records no point.
                const bool moved = firstTaken && order == 0;
                EXPECT_EQ(view.scene.mouseX, moved ? 104 : 100);
                EXPECT_EQ(view.scene.mouseY, moved ? 101 : 100);
            }
        }
    }
}

// One fish in the middle of the screen, side on, swimming straight ahead.
void oneFishInTheMiddle(AquariumView& view) {
    view.population.counts.fill(0);
    view.population.counts[0] = 1;
    Fish& f = view.scene.fishTank.fish[0];
    f.x = 0, f.y = 0, f.z = -60;
    f.yaw = f.targetYaw = f.lastTargetYaw = 0;
    for (auto& p : f.pointYaw) p = 0;
    f.pitch = f.targetPitch = 0;
    f.headSettled = f.bodySettled = true;
    f.wanderCounter = -1000000;
    f.size = 5;
    f.updateMarks();
    f.updateNoseAndBox();
}

// A quick click, pressed and released between two frames, zooms the fish
// under it all the same.
TEST(ViewMouse, AClickReleasedBeforeTheNextFrameZoomsTheFishUnderIt) {
    struct Zoom {
        std::int32_t mode;
        float size;
    };
    for (const Zoom& zoom : {Zoom{ZoomIn, 6}, Zoom{ZoomOut, 4}}) {
        QWidget owner;
        AquariumView view;
        view.initialize(&owner);
        ASSERT_TRUE(view.scene.started);
        ASSERT_NE(view.toolbar, nullptr);
        oneFishInTheMiddle(view);
        view.scene.mode = view.toolbar->requestCode = zoom.mode;
        view.tick();

        const QPointF middle(view.scene.screenWidth / 2.0, view.scene.screenHeight / 2.0);
        send(view, QEvent::MouseButtonPress, Qt::LeftButton, middle);
        send(view, QEvent::MouseButtonRelease, Qt::LeftButton, middle);
        view.tick();
        EXPECT_FLOAT_EQ(view.scene.fishTank.fish[0].size, zoom.size) << zoom.mode;
        EXPECT_FALSE(view.scene.buttonDown) << "the click is taken once";
        view.teardown();
    }
}

TEST(ViewMouse, TheRightButtonDoesNothingInAnyMode) {
    for (std::int32_t mode : {Feed, Touch, ZoomIn, ZoomOut, Idle}) {
        AquariumView view;
        view.scene.mode = mode;
        view.setCursor(Qt::WaitCursor);
        send(view, QEvent::MouseButtonPress, Qt::RightButton, {50, 60});
        send(view, QEvent::MouseButtonRelease, Qt::RightButton, {50, 60});
        EXPECT_EQ(view.scene.mouseX, 0) << mode;
        EXPECT_FALSE(view.scene.buttonDown) << mode;
        EXPECT_FALSE(view.scene.feedRequest) << mode;
        EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor) << mode;
    }
}

}  // namespace
