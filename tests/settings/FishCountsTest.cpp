/*
 * Tests the two readers of the stored fish counts and the writer. loadFishCounts (the dialog's
 * reader) must parse each value the same way as readFishCountsFillingGaps (start-up's reader). The
 * dialog treats a missing count as zero and writes nothing. Start-up draws missing counts from a
 * RandomSource and puts them into the same ProfileFile. saveFishCounts rewrites only the fish
 * section.
 */
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/ProfileFile.h"
#include "settings/FishCounts.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FishCountsTest : public ::testing::Test {
protected:
    // The body runs after `dir` and `env` are built, so settingsFilePath already points inside the
    // temporary directory when the empty file is written.
    FishCountsTest() { writeFile(settingsFilePath(), ""); }

    TempDir dir;
    ScopedEnv env{"XDG_CONFIG_HOME", dir.path()};
};

}  // namespace

// Start-up and the Fish Settings dialog read a stored count alike, by its
// first 127 characters.
TEST_F(FishCountsTest, StartUpAndTheDialogReadEveryStoredValueAlike) {
    struct Case {
        std::string stored;
        std::int32_t count;
    };
    // Each value is limited to 127 characters after its blanks are trimmed. "-" plus 125 zeros
    // plus "42" is 128 characters, so "-0…04" is read as -4. Values past the int32 range stop at
    // 2147483647.
    const Case cases[] = {
        {"3", 3},
        {" 20 ", 20},
        {"-2", -2},
        {"7 fish", 7},
        {"abc", 0},
        {"99999999999", 2147483647},
        {std::string(126, '0') + "7", 7},         // 127 characters
        {std::string(127, '0') + "7", 0},         // the 7 is the 128th
        {"-" + std::string(125, '0') + "42", -4},  // the 2 is the 128th
        {"  " + std::string(125, '0') + "42  ", 42},  // blanks around a value are no part of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size() > 20 ? std::to_string(c.stored.size()) + " characters" : c.stored);
        writeFile(settingsFilePath(), "[Fish Number]\nFish4=" + c.stored + "\n");
        const FishCounts dialog = loadFishCounts();
        platform::ProfileFile file(settingsFilePath());
        // Only Fish4 is stored, so the 13 other keys each take one draw from this source.
        platform::RandomSource random = platform::RandomSource::replaying({0});
        const FishCounts startUp = readFishCountsFillingGaps(file, random);
        EXPECT_EQ(dialog[4], c.count);
        EXPECT_EQ(startUp[4], c.count);
        EXPECT_EQ(random.drawn(), 13u) << "only the other keys are missing";
    }
}

TEST_F(FishCountsTest, AMissingCountIsNoneForTheDialogAndAtRandomAtStartUp) {
    // Fish2 is empty, so both readers treat it like the absent keys.
    const std::string stored = "[Custom Images]\nImageSum=0\n[Fish Number]\nFish0=2\nFish2=\n";
    writeFile(settingsFilePath(), stored);
    FishCounts expected{};
    expected[0] = 2;
    EXPECT_EQ(loadFishCounts(), expected);
    EXPECT_EQ(readFile(settingsFilePath()), stored) << "reading writes nothing";

    platform::ProfileFile file(settingsFilePath());
    platform::RandomSource random = platform::RandomSource::replaying({3, 8});  // 1, 0, 1, 0, ...
    const FishCounts counts = readFishCountsFillingGaps(file, random);
    // Fish0 keeps its 2; the draws fill Fish1 to Fish13 in key order, Fish2 included.
    EXPECT_EQ(counts, (FishCounts{2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    // Start-up writes each drawn count into the ProfileFile, where it can be read back as text.
    for (int i = 1; i < kSpeciesCount; ++i)
        EXPECT_EQ(file.readString(kFishSection, fishKey(i)), std::to_string(counts[i])) << i;
    EXPECT_EQ(file.readString(kFishSection, "Fish0"), "2");
}

TEST_F(FishCountsTest, SavingRewritesTheSectionOnlyAndReadsBack) {
    // The section and key names match without regard to case. fish3 is updated where it stands,
    // and Note stays.
    writeFile(settingsFilePath(), "[Aquarium Settings]\nYINLIANG=5\n[fish number]\nfish3=20\nNote=kept\n");
    const FishCounts counts = {0, 1, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    saveFishCounts(counts);
    std::string expected = "[Aquarium Settings]\nYINLIANG=5\n[fish number]\nfish3=14\nNote=kept\n";
    // Keys absent from the section are added after its existing lines in species order, and -1 is
    // saved as it is.
    for (int i = 0; i < kSpeciesCount; ++i)
        if (i != 3) expected += fishKey(i) + "=" + std::to_string(counts[i]) + "\n";
    EXPECT_EQ(readFile(settingsFilePath()), expected);
    EXPECT_EQ(loadFishCounts(), counts);
}
