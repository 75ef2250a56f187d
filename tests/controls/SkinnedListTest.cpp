#include "Rendering.h"
#include "controls/SkinnedListCtrl.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QColor sand(196, 184, 130), green(0, 255, 0);

// A shown list of three paths inside a window with a button to take the
// focus; the playing row is whatever `playing` holds.
struct ListWindow {
    int playing = -1;
    QWidget window;
    SkinnedListCtrl* list = new SkinnedListCtrl([this] { return playing; });
    QPushButton* button = new QPushButton("Play");
    ListWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(button);
        for (const char* path : {"/music/one.mp3", "/music/two.wav", "/music/three.mpeg"})
            list->appendRow(path);
        window.resize(400, 240);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The background of each row, read at the cell's left edge before the
    // text, in the list's own image.
    std::vector<QColor> rowBackgrounds() {
        const QImage image = rendered(*list->viewport());
        std::vector<QColor> colours;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            colours.push_back(at(image, cell.left() + 1, cell.center().y()));
        }
        return colours;
    }
};

bool hasBlueText(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) return true;
        }
    return false;
}

}  // namespace

TEST(SkinnedListCtrl, RowsAreBlueTextOnSand) {
    ListWindow w;
    EXPECT_EQ(w.list->columnCount(), 1);
    EXPECT_EQ(w.rowBackgrounds(), (std::vector<QColor>{sand, sand, sand}));
    const QImage image = rendered(*w.list->viewport());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(hasBlueText(image, w.list->visualRect(w.list->model()->index(row, 0)))) << row;
}

TEST(SkinnedListCtrl, ThePlayingRowIsGreenAndNoneForMinusOneOrPastTheEnd) {
    ListWindow w;
    struct Case {
        int playing;
        std::vector<QColor> rows;
    };
    for (const Case& c : {Case{1, {sand, green, sand}}, Case{2, {sand, sand, green}},
                          Case{-1, {sand, sand, sand}}, Case{3, {sand, sand, sand}},
                          Case{40, {sand, sand, sand}}}) {
        w.playing = c.playing;
        w.list->redrawRow(c.playing);
        EXPECT_EQ(w.rowBackgrounds(), c.rows) << c.playing;
    }
}

// The selection shows while the list has the focus; once the focus has
// moved on (to the Play button), the playing row is green again.
TEST(SkinnedListCtrl, TheSelectionShowsOnlyWhileTheListHasTheFocus) {
    ListWindow w;
    w.playing = 1;
    w.list->setFocus();
    w.list->selectRow(1);
    ASSERT_TRUE(w.list->hasFocus());
    EXPECT_EQ(w.list->firstSelectedRow(), 1);
    const QColor highlight = w.list->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(w.rowBackgrounds(), (std::vector<QColor>{sand, highlight.rgb(), sand}));

    w.button->setFocus();
    ASSERT_FALSE(w.list->hasFocus());
    EXPECT_EQ(w.rowBackgrounds(), (std::vector<QColor>{sand, green, sand}));
    w.list->clearSelection();
    EXPECT_EQ(w.list->firstSelectedRow(), -1);
}
