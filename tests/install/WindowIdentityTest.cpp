// The running program's window carries the installed icon, and a window
// class that the desktop entry names, so that docks and task bars match the
// two and show the icon.

#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(WindowIdentity, IconAtEveryThemeSizeAndTheDesktopEntrysWindowClass) {
    ProgramUnderTest program(1024, 768);
    program.launch();
    const auto window = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(window) << program.errorOutput();

    // The icon property holds each picture as width, height, pixels.
    const auto icon =
        program.xtool({"xprop", "-id", *window, "-len", "2000000", "-notype", "_NET_WM_ICON"});
    ASSERT_TRUE(icon);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string header =
            "Icon (" + std::to_string(size) + " x " + std::to_string(size) + ")";
        EXPECT_NE(icon->find(header), std::string::npos) << header << " missing";
    }

    const std::string entry =
        readFile(std::string(MARLUNE_SOURCE_DIR) + "/resources/desktop/marlune.desktop");
    std::smatch wmClass;
    ASSERT_TRUE(std::regex_search(entry, wmClass, std::regex("\nStartupWMClass=([^\n]+)")));
    const auto classes = program.xtool({"xprop", "-id", *window, "WM_CLASS"});
    ASSERT_TRUE(classes);
    EXPECT_NE(classes->find(", \"" + wmClass[1].str() + "\""), std::string::npos) << *classes;
}
