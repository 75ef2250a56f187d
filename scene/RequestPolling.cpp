/*
 * Each tick adopts the toolbar's request as the view's mode, shows the music or background dialog
 * centred when it is requested, then resets that request to Idle.
 */
#include "scene/RequestPolling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void showCentred(QWidget* dialog) {
    const QWidget* owner = dialog->parentWidget();
    QRect area = owner ? owner->window()->geometry() : QRect();
    if (area.isEmpty() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->geometry();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(area.center());
    dialog->move(frame.topLeft());
    dialog->show();
    dialog->raise();
}

bool pollRequest(std::int32_t& mode, RequestChannel* toolbar, QWidget* musicDialog,
                 QWidget* backgroundDialog) {
    if (!toolbar) return false;
    mode = toolbar->requestCode;
    // Without its dialog the request is left pending and stays the mode.
    if (mode == ShowMusic && musicDialog) {
        showCentred(musicDialog);
        // Written back to the toolbar too, so the dialog is not shown again on the next tick.
        toolbar->requestCode = mode = Idle;
    }
    if (mode == ShowImage && backgroundDialog) {
        showCentred(backgroundDialog);
        toolbar->requestCode = mode = Idle;
    }
    return mode == Exit;
}
