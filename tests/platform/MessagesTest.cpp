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
    QCoreApplication::setApplicationName("MarluneScr");
    platform::showMessage("ChoosePixelFormat failed");
    platform::showMessage("image loading error.", "Picture");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ChoosePixelFormat failed", "MarluneScr"}, {"image loading error.", "Picture"}};
    EXPECT_EQ(shown, expected);
}

TEST_F(MessagesTest, TheTemporaryDirectoryCheckSpeaksOnlyWhenThereIsNone) {
    TempDir dir;
    ScopedEnv env;
    env.set("TMPDIR", dir.path());
    EXPECT_TRUE(platform::checkTempDirectory());
    EXPECT_TRUE(shown.empty());

    env.set("TMPDIR", dir / "missing");
    EXPECT_FALSE(platform::checkTempDirectory());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Error Find TempPath.", "ERROR"}};
    EXPECT_EQ(shown, expected);
}
