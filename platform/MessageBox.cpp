/*
 * Reports a message to the user: each message is first echoed as a line on stderr, then handed to
 * the sink if one is set, otherwise shown in a modal QMessageBox, but only when a QApplication
 * exists.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace platform {
namespace {
MessageSink& sink() {
    // A function-local static exists from its first use, whatever order other statics are
    // initialised in.
    static MessageSink s;
    return s;
}
}  // namespace

void setMessageSink(MessageSink s) { sink() = std::move(s); }

void showMessage(const std::string& text, const std::string& givenCaption, QWidget* owner,
                 MessageIcon icon) {
    const std::string caption =
        givenCaption.empty() ? QCoreApplication::applicationName().toStdString() : givenCaption;
    std::fprintf(stderr, "marlune: %s: %s\n", caption.c_str(), text.c_str());
    // Flushed so the line shows before the modal box blocks.
    std::fflush(stderr);
    if (sink()) {
        sink()(text, caption);
        return;
    }
    // With no application object only the stderr line remains.
    if (!qApp) return;
    const auto boxIcon =
        icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(boxIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace platform
