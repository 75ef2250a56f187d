#pragma once

#include "controls/HyperlinkStatic.h"
#include "controls/IconButton.h"
#include "settings/FishPopulation.h"
#include "ui/ControlIds.h"
#include "ui/FishCountRules.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <array>
#include <functional>

// Chooses how many fish of each species swim: the species picture with the
// counts in the corners of its cells, a selection mark, and Add, Delete,
// Random and Clear (also the keys A, D, R, C and left and right double
// clicks). Every 500 ms the counts go to the settings file and into the
// tank's `population`, so changes show while the dialog is still open. OK
// and the close box save once more; Cancel (and Escape) only closes.
class FishSettingsDialog : public QDialog {
public:
    FishSettingsDialog(QWidget* owner, FishPopulation& population, std::function<int()> random = {});

    // Writes the counts to the settings file and applies them to the population.
    void saveAndApply();

    IconButton* button(FishSettingsControl id);
    const FishCountRules& rules() const { return rules_; }
    QLabel& totalLabel() { return total_; }

    void accept() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCounts();
    void keepButtonsOnScreen();
    // Applies an action to the counts and shows the result.
    void apply(FishCountRules::Action action);
    void changed();

    FishPopulation& population_;
    HyperlinkStatic link_;
    std::array<IconButton, 6> buttons_;
    FishCountRules rules_;
    QLabel total_;
    QImage picture_;
    QTimer saveTimer_;
};
