#pragma once

#include "ui/BackgroundChoice.h"
#include "ui/BackgroundSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The rules of the Custom Background dialog, without the dialog: the list
// of the user's pictures, the play mode, the "Use your own image" switch
// and the change of picture on the dialog's 200 ms timer.
//
// Pictures are decoded off the GL thread, so an added picture stands in the
// list, known by its ticket, before its texture exists. Until then it shows
// "OFF", and a change that lands on it keeps the picture shown and tries
// again at the next tick; a picture chosen in the list while it decodes is
// shown once it is ready.
class BackgroundCycling {
public:
    enum Mode : std::int32_t { RepeatOne = 0, RepeatAll = 1, Random = 2 };
    using Ticket = std::uint64_t;

    static constexpr int kMaxPictures = kMaxBackgroundPictures;
    static constexpr int kTickMilliseconds = 200;

    struct Picture {
        std::string path;
        Ticket ticket = 0;
        std::uint32_t texture = 0;  // 0 while the picture decodes
        bool on = false;            // the "State" column
        bool fromSettings = false;  // added by loadSettings()
    };

    // An addition: decode `path` for `ticket`; or, with ticket 0, show
    // `refusal` in a message box.
    struct Addition {
        Ticket ticket = 0;
        std::string path;
        std::string refusal;
    };

    // `random` gives the non-negative numbers of Random mode.
    explicit BackgroundCycling(std::function<int()> random);

    // The dialog's start from the stored settings, on a fresh object: the
    // mode (Random over Repeat All over Repeat One; none checks Repeat One),
    // an empty interval shown as "5", every stored picture added, and the
    // cycle started when there are pictures and the switch is on.
    std::vector<Addition> loadSettings(const BackgroundSettings& stored);
    // What hiding the dialog saves.
    BackgroundSettings settings() const;

    // Add Image, after the file dialog. The first picture starts the cycle
    // when the switch is on.
    Addition addPicture(const std::string& path);
    // A picture decoded and uploaded as `texture` (not 0). False when it
    // is no longer in the list: the texture is then the caller's to delete.
    bool pictureReady(Ticket ticket, std::uint32_t texture);
    // A picture that could not be loaded leaves the list; the message to
    // show, or nullopt when it had been removed already. One added by Add
    // Image also turns every state "OFF" and stops the cycle.
    std::optional<std::string> pictureFailed(Ticket ticket);
    // Remove Image with the selected row (-1: none); the removed picture's
    // texture, for the caller to delete (0: none yet). The first picture
    // then becomes the one shown.
    std::uint32_t removePicture(int index);
    // Remove All; the textures to delete.
    std::vector<std::uint32_t> removeAll();
    // The textures to delete at the end of the run. The list stays, and is
    // saved as it is; no picture is shown.
    std::vector<std::uint32_t> takeTextures();
    // A double-click on row `index`.
    void choose(int index);

    // "Use your own image" after it toggled itself.
    void setOwnImage(bool checked);
    // Repeat One, Repeat All or Random clicked: that one checked, the
    // others not.
    void setMode(Mode mode);
    void setIntervalText(std::string text);
    // The 200 ms timer.
    void tick();

    const BackgroundChoice& choice() const { return choice_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    int count() const { return int(pictures_.size()); }
    // "ON" or "OFF"
    static const char* stateText(const Picture& picture) { return picture.on ? "ON" : "OFF"; }
    Mode mode() const { return mode_; }
    bool modeChecked(Mode mode) const { return checked_[mode]; }
    bool ownImage() const { return ownImage_; }
    bool cycling() const { return cycling_; }
    const std::string& intervalText() const { return intervalText_; }
    std::int32_t ticks() const { return ticks_; }

private:
    Addition append(const std::string& path, bool fromSettings);
    int indexOf(Ticket ticket) const;
    int indexShowing(std::int32_t image) const;
    int nextIndex() const;
    void chooseExplicitly(int index);
    void show(int index);
    void allOff();
    void startCycling();
    void stopCycling();

    std::function<int()> random_;
    std::vector<Picture> pictures_;
    BackgroundChoice choice_;
    bool cycling_ = false;
    Mode mode_ = RepeatOne;
    bool checked_[3] = {true, false, false};  // by Mode
    bool ownImage_ = false;
    std::string intervalText_ = "5";
    std::int32_t ticks_ = 0;  // -1: change at the next tick
    Ticket nextTicket_ = 1;
    Ticket wanted_ = 0;       // chosen in the list while still decoding
};
