/*
 * Tests BackgroundCycling, which keeps a list of up to ten pictures, hands out a ticket for each
 * one to be decoded, and on each tick picks the texture to show from the mode and the interval. A
 * Tank owns a cycling fed by a scripted random source, plus the tickets in the order the pictures
 * were added. Actions are closures over a Tank that all chains together. The table test applies
 * each step and checks currentImage and the joined state texts. The other tests cover the switch,
 * the mode checks, the limit, failures, texture handover and settings read back from a profile
 * file.
 */
#include "platform/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "ui/BackgroundCycling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Mode = BackgroundCycling::Mode;
using Ticket = BackgroundCycling::Ticket;

// The cycling with a scripted random source. Picture i (in the order
// added) gets texture 101 + i once it is ready.
struct Tank {
    // These are the scripted draws. The single 0 makes Random pick the first picture until draws
    // replaces the list.
    std::vector<int> draws{0};
    std::size_t drawn = 0;
    // Draws are handed out in turn and wrap around, so with {7, 3, 5} the fourth call gives 7
    // again. The lambda captures this, so a Tank must stay where it was built.
    BackgroundCycling cycling{[this] { return draws[drawn++ % draws.size()]; }};
    // Tickets are indexed by order of addition across add and load, so ready(i) and fail(i) name
    // the i-th picture ever added, even after removals.
    std::vector<Ticket> tickets;
};

using Action = std::function<void(Tank&)>;

Action add(int n) {
    // Paths restart at /p/0 on each call, so two calls can add the same path. The tickets, not the
    // paths, tell the pictures apart.
    return [n](Tank& t) {
        for (int i = 0; i < n; ++i)
            t.tickets.push_back(t.cycling.addPicture("/p/" + std::to_string(i)).ticket);
    };
}
// Picture i gets texture 101 + i, so a currentImage of 103 in a step means the third picture
// added.
Action ready(int i) { return [i](Tank& t) { t.cycling.pictureReady(t.tickets[i], 101 + i); }; }
Action addReady(int n) {
    return [n](Tank& t) {
        // This is the index of the first new ticket, so only the pictures added by this call
        // become ready.
        const int first = int(t.tickets.size());
        add(n)(t);
        for (int i = first; i < first + n; ++i) ready(i)(t);
    };
}
Action fail(int i) { return [i](Tank& t) { t.cycling.pictureFailed(t.tickets[i]); }; }
Action switchOn(bool on) { return [on](Tank& t) { t.cycling.setOwnImage(on); }; }
Action mode(Mode m) { return [m](Tank& t) { t.cycling.setMode(m); }; }
Action interval(const char* text) { return [text](Tank& t) { t.cycling.setIntervalText(text); }; }
Action draws(std::vector<int> d) { return [d](Tank& t) { t.draws = d; }; }
Action choose(int row) { return [row](Tank& t) { t.cycling.choose(row); }; }
Action remove(int row) { return [row](Tank& t) { t.cycling.removePicture(row); }; }
Action ticks(int n) {
    return [n](Tank& t) {
        for (int i = 0; i < n; ++i) t.cycling.tick();
    };
}
const Action tick = ticks(1);
Action all(std::vector<Action> actions) {
    return [actions](Tank& t) {
        for (const Action& a : actions) a(t);
    };
}
// Three pictures ready, changing on every tick, the switch on.
Action threeCycling(Mode m) { return all({mode(m), addReady(3), interval("0"), switchOn(true)}); }

Action load(BackgroundSettings s) {
    return [s](Tank& t) {
        // Every addition's ticket is kept, a refused one too, so the indices still follow the
        // stored paths.
        for (const auto& a : t.cycling.loadSettings(s)) t.tickets.push_back(a.ticket);
    };
}
BackgroundSettings stored(bool random, bool repeatAll, bool repeatOne) {
    BackgroundSettings s;
    s.random = random, s.repeatAll = repeatAll, s.repeatOne = repeatOne, s.ownImage = true;
    // An interval of "0" with the own image on makes the saved cases change on every tick, as
    // threeCycling does.
    s.imageTime = "0";
    s.paths = {"/a", "/b", "/c"};
    return s;
}
Action loadReady(BackgroundSettings s) { return all({load(s), ready(0), ready(1), ready(2)}); }

std::string states(const BackgroundCycling& c) {
    std::string text;
    // Texts are joined by single spaces. An empty list gives an empty string, which is what the
    // cases expect when there are no pictures.
    for (const auto& p : c.pictures())
        text += std::string(text.empty() ? "" : " ") + BackgroundCycling::stateText(p);
    return text;
}

struct Step {
    Action act;
    std::int32_t image;  // currentImage after the step
    const char* states;  // the State column after the step
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

}  // namespace

TEST(BackgroundCycling, StepsOfTheCycleAndChoicesInTheList) {
    // Each case starts from a fresh Tank, and its steps build on one another. For example, in
    // Random with draws {7, 3, 5} and three pictures, 7 mod 3 = 1 gives texture 102, 3 mod 3 = 0
    // gives 101, and 5 mod 3 = 2 gives 103. With interval "1", the first tick changes the picture
    // and the next change comes on the fifth tick after it. In the saved-mode cases, the draw 2
    // leads to 103 only when Random is the mode.
    const Case cases[] = {
        {"repeat one starts on the first and keeps it",
         {{threeCycling(Mode::RepeatOne), 0, "OFF OFF OFF"},
          {tick, 101, "ON OFF OFF"},
          {ticks(3), 101, "ON OFF OFF"}}},
        {"repeat one keeps a picture chosen in the list",
         {{all({threeCycling(Mode::RepeatOne), tick, choose(2)}), 103, "OFF OFF ON"},
          {ticks(2), 103, "OFF OFF ON"}}},
        {"repeat all starts on the second picture and wraps",
         {{threeCycling(Mode::RepeatAll), 0, "OFF OFF OFF"},
          {tick, 102, "OFF ON OFF"},
          {tick, 103, "OFF OFF ON"},
          {tick, 101, "ON OFF OFF"}}},
        {"repeat all goes on after a chosen picture",
         {{all({threeCycling(Mode::RepeatAll), tick, choose(0)}), 101, "ON OFF OFF"},
          {tick, 102, "OFF ON OFF"}}},
        {"repeat all with one picture",
         {{all({mode(Mode::RepeatAll), addReady(1), interval("0"), switchOn(true)}), 0, "OFF"},
          {tick, 101, "ON"}}},
        {"random takes the draw modulo the count",
         {{all({threeCycling(Mode::Random), draws({7, 3, 5})}), 0, "OFF OFF OFF"},
          {tick, 102, "OFF ON OFF"},
          {tick, 101, "ON OFF OFF"},
          {tick, 103, "OFF OFF ON"}}},
        {"random, a picture chosen in the list",
         {{all({threeCycling(Mode::Random), draws({1}), tick, choose(2)}), 103, "OFF OFF ON"}}},
        {"an empty interval changes every tick",
         {{all({threeCycling(Mode::RepeatAll), interval(""), tick}), 102, "OFF ON OFF"},
          {tick, 103, "OFF OFF ON"}}},
        {"an interval of 1 s changes at once, then every 5 ticks",
         {{all({threeCycling(Mode::RepeatAll), interval("1"), tick}), 102, "OFF ON OFF"},
          {ticks(4), 102, "OFF ON OFF"},
          {tick, 103, "OFF OFF ON"},
          {ticks(4), 103, "OFF OFF ON"},
          {tick, 101, "ON OFF OFF"}}},
        {"a choice in the list does not restart the interval",
         {{all({threeCycling(Mode::RepeatAll), interval("1"), ticks(5), choose(0)}), 101, "ON OFF OFF"},
          {tick, 102, "OFF ON OFF"}}},
        {"switched on with no pictures gives -1; the first added starts anew",
         {{all({switchOn(true), tick}), -1, ""},
          {all({addReady(1), tick}), 101, "ON"}}},
        {"switched off: states OFF, the picture kept, a choice gives -1",
         {{all({threeCycling(Mode::RepeatOne), tick, switchOn(false)}), 101, "OFF OFF OFF"},
          {tick, 101, "OFF OFF OFF"},
          {choose(1), -1, "OFF OFF OFF"}}},
        {"removing a picture shows the first",
         {{all({threeCycling(Mode::RepeatAll), tick, remove(1)}), 101, "ON OFF"},
          {tick, 103, "OFF ON"},
          {remove(-1), 101, "ON OFF"},
          {all({remove(0), remove(0)}), 0, ""}}},
        {"a picture added by Add Image that fails stops the cycle",
         {{all({threeCycling(Mode::RepeatAll), tick, add(1), fail(3)}), 102, "OFF OFF OFF"},
          {tick, 102, "OFF OFF OFF"}}},
        {"pictures still decoding show OFF and keep their places",
         {{all({mode(Mode::RepeatAll), interval("0"), switchOn(true), add(3), ready(2)}), 0, "OFF OFF OFF"},
          // The second is next; it is not ready, so nothing changes yet.
          {tick, 0, "OFF OFF OFF"},
          {all({ready(1), tick}), 102, "OFF ON OFF"},
          {tick, 103, "OFF OFF ON"},
          // The first is next: the third stays until it is ready.
          {ticks(2), 103, "OFF OFF ON"},
          {ready(0), 103, "OFF OFF ON"},
          {tick, 101, "ON OFF OFF"}}},
        {"a picture chosen while it decodes is shown once ready",
         {{all({threeCycling(Mode::RepeatAll), tick, add(1), choose(3)}), 102, "OFF ON OFF OFF"},
          {ticks(3), 102, "OFF ON OFF OFF"},
          {ready(3), 104, "OFF OFF OFF ON"},
          {tick, 101, "ON OFF OFF OFF"}}},
        {"saved modes: random wins over repeat all",
         {{all({draws({2}), loadReady(stored(true, true, true)), tick}), 103, "OFF OFF ON"}}},
        {"saved modes: repeat all wins over repeat one",
         {{all({draws({2}), loadReady(stored(false, true, true)), tick}), 102, "OFF ON OFF"}}},
        {"saved modes: none gives repeat one",
         {{all({draws({2}), loadReady(stored(false, false, false)), ticks(2)}), 101, "ON OFF OFF"}}},
        {"a stored picture that fails stops nothing",
         {{all({load(stored(false, true, false)), fail(0), ready(1), ready(2), tick}), 103, "OFF ON"}}},
    };
    // SCOPED_TRACE puts the case name, and the stream the step number, into each failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tank tank;
        int n = 0;
        for (const Step& step : c.steps) {
            step.act(tank);
            EXPECT_EQ(tank.cycling.choice().currentImage, step.image) << "step " << n;
            EXPECT_EQ(states(tank.cycling), step.states) << "step " << n;
            ++n;
        }
    }
}

TEST(BackgroundCycling, TheSwitchIsPublishedOnTheNextTick) {
    BackgroundCycling cycling([] { return 0; });
    // The reference is held across later calls, so the test expects choice() to be one object that
    // is updated in place.
    const BackgroundChoice& choice = cycling.choice();
    cycling.setOwnImage(true);
    // setOwnImage alone leaves the published choice as it was until the next tick.
    EXPECT_FALSE(choice.customImageOn);
    cycling.tick();
    EXPECT_TRUE(choice.customImageOn);
    cycling.setOwnImage(false);
    cycling.tick();
    EXPECT_FALSE(choice.customImageOn);
}

TEST(BackgroundCycling, TheModeButtonsBehaveAsRadioButtons) {
    BackgroundCycling cycling([] { return 0; });
    // Before any setMode, Repeat One is the one checked.
    EXPECT_TRUE(cycling.modeChecked(Mode::RepeatOne));
    for (Mode m : {Mode::Random, Mode::RepeatAll, Mode::RepeatOne}) {
        cycling.setMode(m);
        EXPECT_EQ(cycling.mode(), m);
        for (Mode other : {Mode::Random, Mode::RepeatAll, Mode::RepeatOne})
            EXPECT_EQ(cycling.modeChecked(other), other == m);
    }
}

TEST(BackgroundCycling, TheEleventhPictureIsRefused) {
    BackgroundCycling cycling([] { return 0; });
    // Each of the first ten pictures gets a nonzero ticket. A refused picture gets ticket 0.
    for (int i = 0; i < 10; ++i) ASSERT_NE(cycling.addPicture("/p" + std::to_string(i)).ticket, 0u);
    const BackgroundCycling::Addition eleventh = cycling.addPicture("/p10");
    EXPECT_EQ(eleventh.ticket, 0u);
    EXPECT_EQ(eleventh.refusal, "The maximum number of background is: 10");
    EXPECT_EQ(cycling.count(), 10);

    // The same from the settings: ten decoded, one refused.
    BackgroundSettings s;
    for (int i = 0; i < 11; ++i) s.paths.push_back("/q" + std::to_string(i));
    // The cycling already holds ten pictures here, yet the tenth stored path still gets a ticket.
    // So loading is expected to start from the stored list alone, and the eleventh path is refused
    // with the same text.
    const auto additions = cycling.loadSettings(s);
    ASSERT_EQ(additions.size(), 11u);
    EXPECT_EQ(additions[9].path, "/q9");
    EXPECT_NE(additions[9].ticket, 0u);
    EXPECT_EQ(additions[10].refusal, "The maximum number of background is: 10");
}

TEST(BackgroundCycling, FailuresTellThePathAndFreedTexturesAreHandedBack) {
    BackgroundCycling cycling([] { return 0; });
    const Ticket a = cycling.addPicture("/pictures/a.jpg").ticket;
    const Ticket b = cycling.addPicture("/pictures/b.jpg").ticket;
    const Ticket c = cycling.addPicture("/pictures/c.jpg").ticket;
    // A failure reports the path in parentheses. As the next removal shows, it also takes the
    // picture out of the list: row 1 is then c, and its texture 8 comes back.
    EXPECT_EQ(cycling.pictureFailed(b), "(/pictures/b.jpg)image loading error.");
    EXPECT_TRUE(cycling.pictureReady(a, 7));
    EXPECT_TRUE(cycling.pictureReady(c, 8));
    EXPECT_EQ(cycling.removePicture(1), 8u);
    // A picture removed while it decodes: its late result is not taken.
    const Ticket d = cycling.addPicture("/pictures/d.jpg").ticket;
    // Row 1 is now d, which is still decoding. Its ticket is expected to be dead afterwards, so
    // neither a late result nor a late failure is taken.
    cycling.removePicture(1);
    EXPECT_FALSE(cycling.pictureReady(d, 9));
    EXPECT_EQ(cycling.pictureFailed(d), std::nullopt);
    cycling.addPicture("/pictures/e.jpg");
    // Only a's texture 7 comes back, because e has not been decoded and has no texture yet.
    EXPECT_EQ(cycling.removeAll(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(cycling.count(), 0);
}

TEST(BackgroundCycling, TexturesTakenAtTheEndLeaveTheListToBeSaved) {
    Tank t;
    all({mode(Mode::RepeatAll), addReady(2), interval("0"), switchOn(true), tick})(t);
    ASSERT_EQ(t.cycling.choice().currentImage, 102);
    // Textures come back in list order. The shown image falls to 0, while the paths stay so they
    // can be saved.
    EXPECT_EQ(t.cycling.takeTextures(), (std::vector<std::uint32_t>{101, 102}));
    EXPECT_EQ(t.cycling.choice().currentImage, 0);
    EXPECT_EQ(t.cycling.settings().paths, (std::vector<std::string>{"/p/0", "/p/1"}));
    // A second call finds nothing left, and a tick after it has no texture to show.
    EXPECT_TRUE(t.cycling.takeTextures().empty());
    t.cycling.tick();
    EXPECT_EQ(t.cycling.choice().currentImage, 0) << "nothing left to show";
}

TEST(BackgroundCycling, LoadedSettingsSetTheChecksAndTheInterval) {
    struct Case {
        bool random, repeatAll, repeatOne;
        std::string imageTime;
        Mode mode;
        bool checked[3];  // by Mode
        std::string interval;
    };
    // Stored checks are kept as they are rather than reduced to one mode: the first case has all
    // three checked while the mode is Random, and with none stored, Repeat One comes out checked.
    // An empty interval becomes "5", while "0" and "12x" come back as typed.
    const Case cases[] = {
        {true, true, true, "7", Mode::Random, {true, true, true}, "7"},
        {false, true, true, "", Mode::RepeatAll, {true, true, false}, "5"},
        {false, false, true, "0", Mode::RepeatOne, {true, false, false}, "0"},
        {false, false, false, "12x", Mode::RepeatOne, {true, false, false}, "12x"},
    };
    for (const Case& c : cases) {
        BackgroundCycling cycling([] { return 0; });
        BackgroundSettings s;
        s.random = c.random, s.repeatAll = c.repeatAll, s.repeatOne = c.repeatOne;
        s.imageTime = c.imageTime;
        cycling.loadSettings(s);
        EXPECT_EQ(cycling.mode(), c.mode);
        for (Mode m : {Mode::RepeatOne, Mode::RepeatAll, Mode::Random})
            EXPECT_EQ(cycling.modeChecked(m), c.checked[m]) << m;
        EXPECT_EQ(cycling.intervalText(), c.interval);
        EXPECT_FALSE(cycling.cycling()) << "no pictures";
    }
}

// Through a real settings file: what is saved comes back.
TEST(BackgroundCycling, SettingsComeBackFromTheFile) {
    // A path longer than 150 characters and a path holding a space and an '=' must both come back
    // unchanged through the file.
    const std::string longPath = "/home/someone/" + std::string(150, 'p') + "/reef.jpg";
    BackgroundCycling saved([] { return 0; });
    saved.addPicture(longPath);
    saved.addPicture("/pictures/Coral Bay = 2.png");
    saved.setMode(Mode::Random);
    saved.setOwnImage(true);
    saved.setIntervalText("");  // saved as typed: empty

    const std::string path = settingsFilePath();
    ASSERT_TRUE(
        platform::writeProfileStrings(path, kImageSection, backgroundSettingsEntries(saved.settings())));
    const platform::ProfileFile file(path);
    // The empty interval is written as an empty value and not left out, since the default
    // "missing" is not returned.
    EXPECT_EQ(file.readString(kImageSection, "ImageTime", "missing"), "");
    EXPECT_EQ(file.readString(kImageSection, "ImageSum"), "2");
    EXPECT_EQ(file.readString(kImageSection, "RandomImage"), "1");
    EXPECT_EQ(file.readString(kImageSection, "RepeatImage"), "0");

    const BackgroundSettings read =
        readBackgroundSettings([&](const std::string& key) { return file.readString(kImageSection, key); });
    BackgroundCycling loaded([] { return 0; });
    const auto additions = loaded.loadSettings(read);
    ASSERT_EQ(additions.size(), 2u);
    EXPECT_EQ(additions[0].path, longPath);
    EXPECT_EQ(loaded.pictures()[1].path, "/pictures/Coral Bay = 2.png");
    EXPECT_EQ(loaded.mode(), Mode::Random);
    EXPECT_TRUE(loaded.ownImage());
    EXPECT_TRUE(loaded.cycling());
    EXPECT_EQ(loaded.intervalText(), "5");
    EXPECT_EQ(loaded.settings().paths, read.paths);
}

TEST(BackgroundCycling, StoredCountsAreReadWithinReason) {
    struct Case {
        std::string sum;
        std::size_t paths;
    };
    // An empty or negative count reads as no paths. A huge count stops at 11, one past the limit,
    // so loading can still refuse the eleventh.
    for (const Case& c : {Case{"", 0}, Case{"-3", 0}, Case{"2", 2}, Case{"11", 11}, Case{"2000000000", 11}}) {
        int lookups = 0;
        const BackgroundSettings s = readBackgroundSettings([&](const std::string& key) {
            ++lookups;
            return key == "ImageSum" ? c.sum : key.rfind("ImageList", 0) == 0 ? "/x" : "";
        });
        EXPECT_EQ(s.paths.size(), c.paths) << c.sum;
        // The reader makes at most 17 lookups, so a count of 2000000000 does not make it ask for
        // every ImageList key.
        EXPECT_LE(lookups, 17) << c.sum;
    }
}
