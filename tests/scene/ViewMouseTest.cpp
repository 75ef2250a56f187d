#include "resources/ProgramImages.h"
#include "scene/AquariumView.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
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

struct Case {
    std::int32_t mode;
    std::optional<CursorId> cursorDown, cursorUp;  // none: the cursor is left alone
    bool feedRequest;
    bool downAfterRelease;  // Touch keeps the click for the pick pass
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
        EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor);
    }

    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, {120, 45});
    EXPECT_EQ(view.scene.buttonDown, c.downAfterRelease);
    if (c.cursorUp) {
        EXPECT_TRUE(showsCursor(view, *c.cursorUp));
    }

    send(view, QEvent::MouseMove, Qt::NoButton, {300, 200});
    EXPECT_EQ(view.scene.mouseX, 300);
    EXPECT_EQ(view.scene.mouseY, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ViewMouseTest,
    ::testing::Values(Case{Feed, CursorId::FeedDown, CursorId::Feed, true, false},
                      Case{Touch, CursorId::TouchDown, CursorId::TouchDown, false, true},
                      Case{ZoomIn, CursorId::ZoomInDown, CursorId::ZoomIn, false, false},
                      Case{ZoomOut, CursorId::ZoomOutDown, CursorId::ZoomOut, false, false},
                      Case{Idle, std::nullopt, std::nullopt, false, true}),
    [](const auto& test) { return "Mode" + std::to_string(test.param.mode); });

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
