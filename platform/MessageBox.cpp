#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace platform {
namespace {
MessageSink& sink() {
    static MessageSink s;
    return s;
}
}  // namespace

void setMessageSink(MessageSink s) { sink() = std::move(s); }

void showMessage(const std::string& text, const std::string& caption, QWidget* owner) {
    std::fprintf(stderr, "marlune: %s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (sink()) {
        sink()(text, caption);
        return;
    }
    if (!qApp) return;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace platform
