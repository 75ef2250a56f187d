#include "ui/HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString helpPageAddress() {
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString beside = exeDir.filePath("help/index.html");
    const QString installed = exeDir.filePath("../share/marlune/help/index.html");
    const QString page = QFileInfo::exists(beside) ? beside : installed;
    // cleanPath folds the "../" of the installed place, so the address names share/marlune
    // directly rather than going through bin/.
    return QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(page).absoluteFilePath())).toString();
}
