/*
 * Checks the hyperlink label: how it sets its address, text and size, its colours, its failure
 * messages, and how it opens an address through a faked xdg-open. The fixture gives each link a
 * shared parent widget and catches message boxes through a message sink, collecting their text and
 * caption. The link is opened without blocking, so waitFor keeps the event loop running until the
 * visited state changes or a message arrives. Each link must be attached before its text, address,
 * size and colours can be checked.
 */
#include "FakePrograms.h"
#include "Rendering.h"
#include "controls/HyperlinkStatic.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Message {
    std::string text, caption;
};

class HyperlinkTest : public ::testing::Test {
protected:
    HyperlinkTest() {
        parent.resize(400, 100);
        // Message boxes are routed into the vector rather than shown. The destructor removes the
        // sink so that no later message writes into a destroyed fixture.
        platform::setMessageSink(
            [this](const std::string& t, const std::string& c) { messages.push_back({t, c}); });
    }
    ~HyperlinkTest() override { platform::setMessageSink({}); }

    HyperlinkStatic* link(const QString& text, QRect where, Qt::Alignment align = Qt::AlignLeft) {
        // The parent owns the link and deletes it, so tests never delete links themselves.
        auto* l = new HyperlinkStatic(text, &parent);
        l->setGeometry(where);
        l->setAlignment(align);
        return l;
    }

    // Lets the event loop run until `done` holds (3 s at most).
    template <typename F>
    bool waitFor(F done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    QWidget parent;
    std::vector<Message> messages;
};

}  // namespace

TEST_F(HyperlinkTest, AddressTextAndFitToTheText) {
    HyperlinkStatic* plain = link("file:///help.html", {10, 20, 300, 30});
    // When attached with no address set, the link takes its text as the address and its tooltip,
    // and shrinks to the text's extent with its top-left corner kept.
    plain->attach();
    EXPECT_EQ(plain->address(), "file:///help.html");
    EXPECT_EQ(plain->toolTip(), "file:///help.html");
    EXPECT_TRUE(plain->font().underline());
    EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);
    const QSize extent = QFontMetrics(plain->font()).size(Qt::TextSingleLine, plain->text());
    EXPECT_EQ(plain->geometry(), QRect(QPoint(10, 20), extent));

    HyperlinkStatic* labelled = link("", {10, 20, 300, 30});
    // With empty text, attaching shows the address as the text.
    labelled->setAddress("file:///x.html");
    labelled->attach();
    EXPECT_EQ(labelled->text(), "file:///x.html");

    HyperlinkStatic* nothing = link("", {10, 20, 300, 30});
    nothing->attach();
    EXPECT_TRUE(nothing->text().isEmpty());
    EXPECT_TRUE(nothing->address().isEmpty());

    // A centred one keeps its centre, a right-aligned and vertically centred
    // one its right edge and its middle.
    HyperlinkStatic* centred = link("Help and about", {10, 20, 300, 30}, Qt::AlignHCenter);
    // Shrinking keeps the anchor given by the alignment: the centre for horizontal centring; the
    // right edge and vertical middle for right plus vertical centre.
    centred->attach();
    EXPECT_NEAR(centred->geometry().center().x(), QRect(10, 20, 300, 30).center().x(), 1);
    EXPECT_EQ(centred->geometry().top(), 20);
    HyperlinkStatic* right = link("Help and about", {10, 20, 300, 30}, Qt::AlignRight | Qt::AlignVCenter);
    right->attach();
    EXPECT_EQ(right->geometry().right(), QRect(10, 20, 300, 30).right());
    EXPECT_NEAR(right->geometry().center().y(), QRect(10, 20, 300, 30).center().y(), 1);
}

TEST_F(HyperlinkTest, LinkHoverAndParentColours) {
    HyperlinkStatic* l = link("Help and about", {0, 0, 300, 30});
    l->setAddress("file:///help.html");
    l->attach();
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 238));
    // The underline runs in the link colour, on a transparent background.
    const QImage image = rendered(*l, Qt::yellow);
    int underline = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = image.height() / 2; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(0, 0, 238)) { ++underline; break; }
    EXPECT_GT(underline, image.width() * 9 / 10);
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::yellow));

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(l, &move);
    EXPECT_TRUE(l->hover());
    // Hovered, the text takes the palette's highlight colour.
    EXPECT_EQ(l->palette().color(QPalette::WindowText), l->palette().color(QPalette::Highlight));

    // A colour set through setParentTextColour takes the place of both the hover and the link
    // colour. It stays after the mouse leaves.
    l->setParentTextColour(QColor(Qt::white));
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(l, &leave);
    EXPECT_FALSE(l->hover());
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(HyperlinkTest, FailureTexts) {
    struct Case {
        int code;
        bool other;
        const char* reason;
    };
    for (const Case c :
         {Case{2, false, "The specified file was not found."},
          Case{27, false, "The filename association is\nincomplete or invalid."},
          Case{31, false, "There is no application associated\nwith the given filename extension."},
          Case{99, false, "Unknown Error (99) occurred."},
          Case{5, true, "Unknown Error (5) occurred."}}) {
        EXPECT_EQ(HyperlinkStatic::failureMessage(c.code, c.other),
                  std::string("Unable to open hyperlink:\n\n") + c.reason);
    }
}

TEST_F(HyperlinkTest, AClickOpensTheAddressAndMarksTheLinkVisited) {
    FakePrograms fakes;
    // The fake xdg-open exits with status 0, which counts as a successful opening.
    fakes.add("xdg-open", 0);
    HyperlinkStatic* l = link("Help and about", {0, 0, 300, 30});
    l->setAddress("file:///help/index.html");
    l->attach();
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(l, &click);
    }
    // The opening runs without blocking, so the visited state has to be waited for.
    EXPECT_TRUE(waitFor([&] { return l->visited(); }));
    // xdg-open receives the address as its one argument.
    EXPECT_EQ(fakes.argumentsOf("xdg-open"), "file:///help/index.html\n");
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(85, 26, 139));
    EXPECT_TRUE(messages.empty());
}

TEST_F(HyperlinkTest, AFailedOpeningSaysWhyAndLeavesTheLinkUnvisited) {
    FakePrograms fakes;
    fakes.add("xdg-open", 0);
    HyperlinkStatic* l = link("Help and about", {0, 0, 300, 30});
    l->attach();
    l->open();
    ASSERT_TRUE(waitFor([&] { return l->visited(); }));

    // Exit status 4 gives the message for an incomplete or invalid file association.
    fakes.add("xdg-open", 4);
    l->open();
    ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].text,
              "Unable to open hyperlink:\n\nThe filename association is\nincomplete or invalid.");
    EXPECT_EQ(messages[0].caption, "MarluneScr");
    // A failure clears the visited state that the first opening set, and the text goes back to the
    // link blue.
    EXPECT_FALSE(l->visited());
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 238));
}
