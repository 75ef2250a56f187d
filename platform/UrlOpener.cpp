#include "platform/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <optional>

namespace platform {
namespace {

using Done = std::function<void(const UrlOpenResult&)>;

constexpr UrlOpenResult opened{true, 0, false};
constexpr UrlOpenResult notFound{false, 2, false};
constexpr UrlOpenResult brokenHandler{false, 27, false};
constexpr UrlOpenResult noHandler{false, 31, false};

// xdg-open's documented exit statuses.
UrlOpenResult fromXdgOpenStatus(int status) {
    switch (status) {
    case 0: return opened;
    case 2: return notFound;  // the file does not exist
    case 3: return noHandler;  // a required tool was not found
    case 4: return brokenHandler;  // the action failed
    default: return {false, status, true};
    }
}

// Runs xdg-open and reports its status once, or success when it is still
// running after `patience`. The process object outlives a report that came
// early and removes itself when the opener ends.
void runXdgOpen(const QString& program, const QString& address, Done done,
                std::chrono::milliseconds patience) {
    auto* process = new QProcess;
    auto reported = std::make_shared<bool>(false);
    auto report = [done = std::move(done), reported](const UrlOpenResult& result) {
        if (*reported) return;
        *reported = true;
        done(result);
    };
    process->setProgram(program);
    process->setArguments({address});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus exitStatus) {
                         report(exitStatus == QProcess::NormalExit
                                    ? fromXdgOpenStatus(exitCode)
                                    : UrlOpenResult{false, 128 + exitCode, true});
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         report(notFound);
                         process->deleteLater();
                     });
    QTimer::singleShot(patience, process, [report] { report(opened); });
    process->start();
}

// A command line split into words the way a shell would quote them, with
// the address put in place of `placeholders` or, when there are none,
// appended.
QStringList commandFor(const QString& commandLine, const QString& address,
                       const QStringList& placeholders) {
    QStringList words = QProcess::splitCommand(commandLine);
    bool placed = false;
    for (QString& word : words) {
        for (const QString& placeholder : placeholders) {
            if (word.contains(placeholder)) {
                word.replace(placeholder, address);
                placed = true;
            }
        }
    }
    if (!placed) words << address;
    return words;
}

bool startDetached(QStringList words) {
    if (words.isEmpty()) return false;
    const QString program = QStandardPaths::findExecutable(words.takeFirst());
    if (program.isEmpty()) return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(words);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    return process.startDetached();
}

// $BROWSER: commands separated by colons, "%s" standing for the address.
std::optional<UrlOpenResult> openWithBrowserVariable(const QString& address) {
    const QString variable = qEnvironmentVariable("BROWSER");
    if (variable.isEmpty()) return std::nullopt;
    for (const QString& command : variable.split(':', Qt::SkipEmptyParts))
        if (startDetached(commandFor(command, address, {"%s"}))) return opened;
    return notFound;
}

QStringList applicationDirectories() {
    QStringList dirs;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    dirs << (dataHome.isEmpty() ? QDir::homePath() + "/.local/share" : dataHome);
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share:/usr/share";
    dirs << dataDirs.split(':', Qt::SkipEmptyParts);
    for (QString& dir : dirs) dir += "/applications/";
    return dirs;
}

// The Exec line of a desktop entry, empty when it has none.
QString execLine(const QString& desktopFile) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[')) inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Exec=")) return line.mid(5);
    }
    return {};
}

// The handler that xdg-mime names for web pages, run with the address in
// place of its file or URL field code. Other field codes are dropped.
UrlOpenResult openWithHtmlHandler(const QString& address) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) return noHandler;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(xdgMime, {"query", "default", "text/html"});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return noHandler;
    }
    const QString desktopName = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (desktopName.isEmpty() || desktopName.contains('/')) return noHandler;
    for (const QString& dir : applicationDirectories()) {
        if (!QFile::exists(dir + desktopName)) continue;
        QString exec = execLine(dir + desktopName);
        if (exec.isEmpty()) return brokenHandler;
        exec.replace("%%", QChar(0xE000));  // keep a literal percent out of the field codes
        QStringList words = commandFor(exec, address, {"%u", "%U", "%f", "%F"});
        for (QString& word : words) {
            static const QRegularExpression fieldCode("%[a-zA-Z]");
            word.remove(fieldCode);
            word.replace(QChar(0xE000), "%");
        }
        words.removeAll(QString());
        return startDetached(words) ? opened : notFound;
    }
    return brokenHandler;
}

}  // namespace

void openUrl(const std::string& address, std::function<void(const UrlOpenResult&)> done,
             std::chrono::milliseconds patience) {
    const QString url = QString::fromStdString(address);
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (!xdgOpen.isEmpty()) {
        runXdgOpen(xdgOpen, url, std::move(done), patience);
        return;
    }
    UrlOpenResult result;
    if (auto byVariable = openWithBrowserVariable(url))
        result = *byVariable;
    else
        result = openWithHtmlHandler(url);
    // Report from the event loop, as xdg-open's result would come.
    QTimer::singleShot(0, [done = std::move(done), result] { done(result); });
}

}  // namespace platform
