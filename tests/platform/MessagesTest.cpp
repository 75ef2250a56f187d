/*
 * Checks the platform message functions through a sink that the fixture installs to record each
 * text and caption pair instead of showing a box. The destructor clears the sink so the lambda,
 * which captures this, is not called after the fixture is gone. The tests cover the default
 * caption, the quiet temporary-directory check, and the single error for a missing temporary path.
 */
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/TempPathError.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class MessagesTest : public ::testing::Test {
protected:
    MessagesTest() {
        platform::setMessageSink([this](const std::string& text, const std::string& caption) {
            shown.emplace_back(text, caption);
        });
    }
    ~MessagesTest() override { platform::setMessageSink(nullptr); }

    std::vector<std::pair<std::string, std::string>> shown;
};

}  // namespace

TEST_F(MessagesTest, WithoutACaptionTheBoxTakesTheApplicationsName) {
    // With no caption given, the box uses the application name set here.
    QCoreApplication::setApplicationName("MarluneScr");
    platform::showMessage("ChoosePixelFormat failed");
    platform::showMessage("image loading error.", "Picture");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ChoosePixelFormat failed", "MarluneScr"}, {"image loading error.", "Picture"}};
    EXPECT_EQ(shown, expected);
}

// A TMPDIR that is no directory gives way to /tmp, so the check stays quiet.
TEST_F(MessagesTest, TheTemporaryDirectoryCheckIsQuietWhileThereIsOne) {
    TempDir dir;
    ScopedEnv env;
    for (const std::string& tmpdir : {dir.path(), dir / "missing"}) {
        SCOPED_TRACE(tmpdir);
        env.set("TMPDIR", tmpdir);
        EXPECT_TRUE(platform::checkTempDirectory());
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(MessagesTest, AMissingDirectoryIsOneMessageCaptionedError) {
    platform::showTempPathError();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Error Find TempPath.", "ERROR"}};
    EXPECT_EQ(shown, expected);
}
