/*
 * Builds the play list as a one-column, read-only QTableWidget whose rows are painted by a private
 * delegate rather than by the style. The constructor installs that delegate and sets single
 * whole-row selection. On every paint, the delegate reads the list's focus and asks playingRow()
 * which row to tint, so nothing is cached and the owner only has to repaint the row that changed.
 * appendRow and firstSelectedRow wrap the table's item and selection models.
 */
#include "controls/SkinnedListCtrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// Paints each cell itself: a flat background, then the text, elided to fit.
class RowPainter : public QStyledItemDelegate {
public:
    explicit RowPainter(SkinnedListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Selection colours apply only while the list has the focus; otherwise a selected row
        // falls through to the green or sand colour.
        const bool highlighted = (option.state & QStyle::State_Selected) && list_->hasFocus();
        const QPalette& palette = option.palette;
        QColor background = SkinnedListCtrl::rowColour;
        QColor text = SkinnedListCtrl::textColour;
        if (highlighted) {
            background = palette.color(QPalette::Active, QPalette::Highlight);
            text = palette.color(QPalette::Active, QPalette::HighlightedText);
        } else if (index.row() == list_->playingRow()) {
            background = SkinnedListCtrl::playingColour;
        }
        // The save and restore keep this cell's font and pen from carrying over to the next cell
        // painted with the same painter.
        painter->save();
        painter->fillRect(option.rect, background);
        // The text sits 4 pixels in from each side and is elided to that narrower width, so a long
        // title ends in an ellipsis instead of running to the cell edge.
        const QRect textRect = option.rect.adjusted(4, 0, -4, 0);
        // An item with no alignment role gives 0 here, which the drawText call turns into left
        // alignment; the vertical centring is added in every case.
        const Qt::Alignment alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QString caption = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                              textRect.width());
        painter->setFont(option.font);
        painter->setPen(text);
        painter->drawText(textRect, int(alignment ? alignment : Qt::AlignLeft) | Qt::AlignVCenter, caption);
        painter->restore();
    }

private:
    SkinnedListCtrl* list_;
};

}  // namespace

// It starts with no rows and one column; the delegate takes the list as its QObject parent, so it
// is deleted with the list.
SkinnedListCtrl::SkinnedListCtrl(std::function<int()> playingRow, QWidget* parent)
    : QTableWidget(0, 1, parent), playingRow_(std::move(playingRow)) {
    setItemDelegate(new RowPainter(this));
    verticalHeader()->hide();
    // With a single column, stretching the last section makes that column fill the whole width.
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
}

void SkinnedListCtrl::redrawRow(int row) {
    // Rows out of range, -1 included, are ignored, so the owner can pass an old playing row that
    // no longer exists.
    if (row < 0 || row >= rowCount()) return;
    // With one column, the rectangle of column 0 is the whole row, given in viewport coordinates
    // as update() needs.
    viewport()->update(visualRect(model()->index(row, 0)));
}

int SkinnedListCtrl::appendRow(const QString& text) {
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(text));
    return row;
}

int SkinnedListCtrl::firstSelectedRow() const {
    // selectedRows() lists fully selected rows in no guaranteed order, so the loop keeps the
    // smallest one; an empty list leaves -1.
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first) first = index.row();
    return first;
}
