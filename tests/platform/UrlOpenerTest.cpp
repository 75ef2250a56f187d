/*
 * Runs platform::openUrl against scripted fake programs from FakePrograms, which also records
 * their arguments and sets the environment, and checks the one result each call reports. The
 * fixture's open helper runs a Qt event loop until the callback fires, then waits briefly to catch
 * any second report. The cases follow the order of fallbacks: xdg-open and its exit statuses, then
 * the BROWSER variable, then the desktop file that xdg-mime names.
 */
#include "platform/UrlOpener.h"
#include "FakePrograms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

using namespace std::chrono_literals;
using platform::UrlOpenResult;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    // openUrl relies on Qt's event loop and timers, so one application object lives for the whole
    // suite; argc and argv are static because QCoreApplication keeps referring to them.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "url_opener_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }

    // Opens and waits for the one report.
    UrlOpenResult open(const std::string& address, std::chrono::milliseconds patience = 5s) {
        std::optional<UrlOpenResult> result;
        int reports = 0;
        QEventLoop loop;
        platform::openUrl(address, [&](const UrlOpenResult& r) {
            result = r;
            ++reports;
            loop.quit();
        }, patience);
        // Ends the wait after ten seconds even if no report comes; the loop is skipped entirely
        // when the callback already ran inside openUrl.
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        if (!result) loop.exec();
        EXPECT_TRUE(result) << "no report";
        // A late end of the opener must not report a second time.
        QEventLoop settle;
        QTimer::singleShot(100ms, &settle, &QEventLoop::quit);
        settle.exec();
        EXPECT_EQ(reports, 1);
        return result.value_or(UrlOpenResult{false, -1, true});
    }

    FakePrograms fakes;
};

}  // namespace

TEST_F(UrlOpenerTest, XdgOpenStatusesMapToTheLinkCodes) {
    struct Case {
        int status;
        bool opened;
        int code;
        bool other;
    };
    // Statuses 0, 2, 3 and 4 map to fixed codes, so 3 becomes 31 and 4 becomes 27; any other
    // status, such as 1 or 5, comes back as its own code with otherStatus set.
    for (const Case c : {Case{0, true, 0, false}, Case{2, false, 2, false},
                         Case{3, false, 31, false}, Case{4, false, 27, false},
                         Case{1, false, 1, true}, Case{5, false, 5, true}}) {
        SCOPED_TRACE(c.status);
        fakes.add("xdg-open", c.status);
        const UrlOpenResult r = open("file:///help/index.html");
        EXPECT_EQ(r.opened, c.opened);
        if (!c.opened) {
            EXPECT_EQ(r.code, c.code);
            EXPECT_EQ(r.otherStatus, c.other);
        }
    }
}

TEST_F(UrlOpenerTest, TheAddressIsOneArgumentAndNoShellSeesIt) {
    fakes.add("xdg-open", 0);
    const std::string sneaky = "file:///a b;touch " + (fakes.bin / "pwned") + " $(id)`id`";
    EXPECT_TRUE(open(sneaky).opened);
    // The fake writes each argument on its own line, so a single line equal to the whole address
    // shows that it was neither split nor altered.
    EXPECT_EQ(fakes.argumentsOf("xdg-open"), sneaky + "\n");
    EXPECT_FALSE(fileExists(fakes.bin / "pwned"));
}

// Without a desktop, xdg-open runs the browser and waits for it to close.
TEST_F(UrlOpenerTest, AnOpenerThatKeepsRunningCountsAsOpenedAfterThePatience) {
    fakes.add("xdg-open", 3, "exec /bin/sleep 1");
    QElapsedTimer clock;
    clock.start();
    // The opener would exit with status 3 only after a second; once the 200 ms patience has passed
    // it is reported as opened without waiting for that exit.
    EXPECT_TRUE(open("file:///x", 200ms).opened);
    EXPECT_LT(clock.elapsed(), 900);
}

TEST_F(UrlOpenerTest, WithoutXdgOpenTheBrowserVariableIsUsed) {
    fakes.add("fakebrowser", 0);
    // The entry that is not installed is skipped in favour of the next colon-separated one, whose
    // %s takes the address and whose other words become separate arguments.
    fakes.env.set("BROWSER", "not-installed:fakebrowser --new-tab %s");
    EXPECT_TRUE(open("file:///help/index.html").opened);
    EXPECT_EQ(fakes.argumentsOf("fakebrowser"), "--new-tab\nfile:///help/index.html\n");

    fakes.env.set("BROWSER", "not-installed");
    const UrlOpenResult r = open("file:///x");
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.code, 2);
}

TEST_F(UrlOpenerTest, ThenTheRegisteredHandlerForWebPages) {
    fakes.env.unset("BROWSER");
    TempDir data;
    fakes.env.set("XDG_DATA_HOME", data.path());
    fakes.env.set("XDG_DATA_DIRS", data / "none");
    ::mkdir((data / "applications").c_str(), 0700);
    writeFile(data / "applications/fake.desktop",
              "[Desktop Action x]\nExec=wrong\n[Desktop Entry]\nName=Fake\n"
              "Exec=fakebrowser --flag %U %i 100%%\n");
    fakes.add("xdg-mime", 0, "echo fake.desktop; exit 0");
    fakes.add("fakebrowser", 0);

    EXPECT_TRUE(open("file:///help/index.html").opened);
    // Only the Exec line of the Desktop Entry section is used, not the earlier action's; %U
    // becomes the address, %i is dropped and %% becomes a single %.
    EXPECT_EQ(fakes.argumentsOf("fakebrowser"), "--flag\nfile:///help/index.html\n100%\n");
}

TEST_F(UrlOpenerTest, NothingToOpenWithIsNoAssociatedApplication) {
    fakes.env.unset("BROWSER");
    UrlOpenResult r = open("file:///x");
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.code, 31);

    // A handler named but not installed is an incomplete association.
    TempDir data;
    fakes.env.set("XDG_DATA_HOME", data.path());
    fakes.env.set("XDG_DATA_DIRS", data / "none");
    fakes.add("xdg-mime", 0, "echo gone.desktop; exit 0");
    r = open("file:///x");
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.code, 27);
}
