/*
 * Tests pollRequest, which reads a toolbar's request code into the scene's mode and may show the
 * music or picture dialog. Each test gets a fresh owner widget with two dialog children, a show
 * counter on each and a request channel, under one QApplication shared by the suite. Mode codes
 * are copied into the mode with no dialog shown. A show request shows its dialog once, centred
 * over the owner, and sets both the mode and the channel back to idle. Exit makes pollRequest
 * return true, a null toolbar leaves the mode alone, and a show request whose dialog is null
 * becomes the mode.
 */
#include "scene/RequestPolling.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    // Returning false lets the Show event go on to the widget, so counting never changes what the
    // dialog does.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

// Centred within the few pixels that a window frame adds once it is shown.
void expectCentredOver(const QWidget* dialog, const QWidget& owner) {
    // The dialog's frame geometry includes its window decorations while the owner's geometry does
    // not, so the centres may differ by a few pixels; 6 in Manhattan distance allows for that.
    const QPoint offset = dialog->frameGeometry().center() - owner.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 6) << offset.x() << "," << offset.y();
}

class RequestPollingTest : public ::testing::Test {
protected:
    // Widgets need a QApplication first; the function-local statics create it once for the suite
    // and keep argc and argv alive as long as it, as QApplication requires.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "request_polling_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
    void SetUp() override {
        owner.setGeometry(0, 0, 1000, 800);
        // Both dialogs are children of owner, so destroying owner at the end of each test also
        // deletes them.
        music = new QWidget(&owner, Qt::Dialog);
        music->resize(200, 100);
        image = new QWidget(&owner, Qt::Dialog);
        image->resize(300, 120);
        music->installEventFilter(&musicShows);
        image->installEventFilter(&imageShows);
    }

    QWidget owner;
    QWidget* music = nullptr;
    QWidget* image = nullptr;
    ShowCounter musicShows, imageShows;
    RequestChannel toolbar;
    // Starts as Feed so every code in the loops, Feed included, is seen as a change or an explicit
    // repeat.
    std::int32_t mode = Feed;
};

}  // namespace

TEST_F(RequestPollingTest, ModeFollowsTheToolbar) {
    for (std::int32_t code : {Touch, ZoomIn, ZoomOut, Feed, Idle}) {
        toolbar.requestCode = code;
        EXPECT_FALSE(pollRequest(mode, &toolbar, music, image));
        EXPECT_EQ(mode, code);
    }
    EXPECT_EQ(musicShows.shows + imageShows.shows, 0);
}

struct ShowRequest {
    std::int32_t request;
    bool showsMusic;  // else the picture dialog
};

// Lets googletest print a parameter as its request code in failure messages.
void PrintTo(const ShowRequest& c, std::ostream* os) { *os << c.request; }

class ShowRequestTest : public RequestPollingTest,
                        public ::testing::WithParamInterface<ShowRequest> {};

TEST_P(ShowRequestTest, ShowsItsDialogOnceCentredThenIdles) {
    const ShowRequest& c = GetParam();
    QWidget* shown = c.showsMusic ? music : image;
    QWidget* other = c.showsMusic ? image : music;
    const ShowCounter& shows = c.showsMusic ? musicShows : imageShows;

    toolbar.requestCode = c.request;
    EXPECT_FALSE(pollRequest(mode, &toolbar, music, image));
    EXPECT_EQ(mode, Idle);
    EXPECT_EQ(toolbar.requestCode, Idle);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(other->isVisible());
    expectCentredOver(shown, owner);

    // Later ticks stay idle and show nothing again.
    pollRequest(mode, &toolbar, music, image);
    pollRequest(mode, &toolbar, music, image);
    EXPECT_EQ(mode, Idle);
    // Three polls and one Show event in all: after the first, mode and channel are idle, so
    // nothing shows the dialog again.
    EXPECT_EQ(shows.shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ShowRequestTest,
                         ::testing::Values(ShowRequest{ShowMusic, true},
                                           ShowRequest{ShowImage, false}),
                         [](const auto& test) {
                             return test.param.showsMusic ? "ShowMusic" : "ShowImage";
                         });

TEST_F(RequestPollingTest, ExitIsReportedAndNothingHappensWithoutAToolbar) {
    toolbar.requestCode = Exit;
    EXPECT_TRUE(pollRequest(mode, &toolbar, music, image));
    EXPECT_EQ(mode, Exit);

    mode = Touch;
    EXPECT_FALSE(pollRequest(mode, nullptr, music, image));
    EXPECT_EQ(mode, Touch);

    // A request for a dialog that does not exist is left standing.
    toolbar.requestCode = ShowMusic;
    // With the music dialog null nothing can be shown, so the code is taken as the mode and not
    // cleared to idle.
    EXPECT_FALSE(pollRequest(mode, &toolbar, nullptr, image));
    EXPECT_EQ(mode, ShowMusic);
}
