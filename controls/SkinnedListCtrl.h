#pragma once

#include <QColor>
#include <QTableWidget>

#include <functional>

// The music dialog's play list: a one-column list with a header whose rows
// are blue text on a sand colour, the row of the track playing on green.
// Which row that is it asks `playingRow` on every paint (-1, or a row past
// the end, marks none); its owner calls redrawRow() after a change. The
// selection shows only while the list has the focus, as in a list view
// without "show selection always", so the green stays visible once the
// user has moved on to the buttons.
class SkinnedListCtrl : public QTableWidget {
public:
    static inline const QColor textColour{0, 0, 255};
    static inline const QColor rowColour{196, 184, 130};
    static inline const QColor playingColour{0, 255, 0};

    explicit SkinnedListCtrl(std::function<int()> playingRow, QWidget* parent = nullptr);

    int playingRow() const { return playingRow_ ? playingRow_() : -1; }
    void redrawRow(int row);

    // A row with this text at the end; its index.
    int appendRow(const QString& text);
    // The first selected row, -1 for none.
    int firstSelectedRow() const;

private:
    std::function<int()> playingRow_;
};
