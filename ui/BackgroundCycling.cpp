/*
 * Keeps the user's picture list and the dialog's switches, and turns them into the
 * BackgroundChoice the scene reads. The dialog passes in additions, decoded textures and failures
 * by ticket, user actions, and a tick every 200 ms. tick() counts ticks against the interval and
 * steps to the next picture by mode. A step that lands on an undecoded picture is retried at the
 * next tick, and a picture chosen while it decodes waits in wanted_ until pictureReady(). Textures
 * leave through the values the removal methods return, for the caller to delete.
 */
#include "ui/BackgroundCycling.h"

#include "settings/SettingsFile.h"

#include <utility>

BackgroundCycling::BackgroundCycling(std::function<int()> random) : random_(std::move(random)) {
    // Reserving room for the maximum means append() never reallocates the list.
    pictures_.reserve(kMaxPictures);
}

// Everything but nextTicket_ is reset, so a ticket handed out before this load can never match a
// new picture.
std::vector<BackgroundCycling::Addition> BackgroundCycling::loadSettings(const BackgroundSettings& stored) {
    pictures_.clear();
    choice_.currentImage = 0;
    cycling_ = false;
    wanted_ = 0;
    // The checks are copied as stored, so more than one may be true until setMode() clears the
    // others.
    checked_[Random] = stored.random;
    checked_[RepeatAll] = stored.repeatAll;
    checked_[RepeatOne] = stored.repeatOne;
    ownImage_ = stored.ownImage;
    intervalText_ = stored.imageTime.empty() ? "5" : stored.imageTime;

    std::vector<Addition> additions;
    for (const std::string& path : stored.paths) additions.push_back(append(path, true));

    if (!checked_[Random] && !checked_[RepeatAll] && !checked_[RepeatOne]) checked_[RepeatOne] = true;
    mode_ = checked_[Random] ? Random : checked_[RepeatAll] ? RepeatAll : RepeatOne;
    if (!stored.paths.empty() && ownImage_) startCycling();
    return additions;
}

BackgroundSettings BackgroundCycling::settings() const {
    BackgroundSettings s;
    s.random = checked_[Random];
    s.repeatAll = checked_[RepeatAll];
    s.repeatOne = checked_[RepeatOne];
    s.ownImage = ownImage_;
    s.imageTime = intervalText_;
    for (const Picture& p : pictures_) s.paths.push_back(p.path);
    return s;
}

BackgroundCycling::Addition BackgroundCycling::addPicture(const std::string& path) {
    Addition addition = append(path, false);
    // The cycle starts only for a picture that was taken (ticket not 0) and is now alone in the
    // list.
    if (addition.ticket != 0 && count() == 1 && ownImage_) startCycling();
    return addition;
}

BackgroundCycling::Addition BackgroundCycling::append(const std::string& path, bool fromSettings) {
    // At the limit nothing is stored and ticket 0 marks the refusal; count() equals kMaxPictures
    // here, so the message names the limit.
    if (count() >= kMaxPictures)
        return {0, path, "The maximum number of background is: " + std::to_string(count())};
    Picture picture;
    picture.path = path;
    // Tickets start at 1 and only grow, so 0 never names a picture.
    picture.ticket = nextTicket_++;
    picture.fromSettings = fromSettings;
    pictures_.push_back(picture);
    return {picture.ticket, path, {}};
}

bool BackgroundCycling::pictureReady(Ticket ticket, std::uint32_t texture) {
    const int index = indexOf(ticket);
    if (index < 0 || texture == 0) return false;
    pictures_[index].texture = texture;
    if (wanted_ == ticket) {
        wanted_ = 0;
        // Shown now as if chosen now, for a whole interval.
        if (cycling_) {
            show(index);
            ticks_ = 0;
        }
    }
    return true;
}

std::optional<std::string> BackgroundCycling::pictureFailed(Ticket ticket) {
    const int index = indexOf(ticket);
    if (index < 0) return std::nullopt;
    // Copied before the erase, since the path and the flag are read after the element is gone.
    const Picture failed = pictures_[index];
    pictures_.erase(pictures_.begin() + index);
    if (wanted_ == ticket) wanted_ = 0;
    // The stored pictures are added before the cycle starts, so their
    // failures stop nothing.
    if (!failed.fromSettings) {
        allOff();
        stopCycling();
    }
    return "(" + failed.path + ")" + "image loading error.";
}

std::uint32_t BackgroundCycling::removePicture(int index) {
    std::uint32_t released = 0;
    // An out-of-range index, such as -1 for no selection, removes nothing but still falls through
    // to choose the first picture.
    if (index >= 0 && index < count()) {
        released = pictures_[index].texture;
        if (wanted_ == pictures_[index].ticket) wanted_ = 0;
        pictures_.erase(pictures_.begin() + index);
    }
    if (pictures_.empty()) {
        choice_.currentImage = 0;
        wanted_ = 0;
    } else {
        chooseExplicitly(0);
    }
    return released;
}

std::vector<std::uint32_t> BackgroundCycling::removeAll() {
    std::vector<std::uint32_t> released;
    for (const Picture& p : pictures_)
        if (p.texture != 0) released.push_back(p.texture);
    // The cycle keeps running; its next tick finds the list empty and sets currentImage to -1.
    pictures_.clear();
    choice_.currentImage = 0;
    wanted_ = 0;
    return released;
}

std::vector<std::uint32_t> BackgroundCycling::takeTextures() {
    std::vector<std::uint32_t> taken;
    for (Picture& p : pictures_) {
        if (p.texture != 0) taken.push_back(p.texture);
        // Textures and states are cleared but the list is kept, so settings() still saves every
        // path.
        p.texture = 0;
        p.on = false;
    }
    choice_.currentImage = 0;
    wanted_ = 0;
    return taken;
}

void BackgroundCycling::choose(int index) {
    if (index >= 0 && index < count()) chooseExplicitly(index);
}

void BackgroundCycling::setOwnImage(bool checked) {
    ownImage_ = checked;
    // Turning the switch on restarts the cycle even when it already runs, so a change comes at the
    // next tick.
    if (checked)
        startCycling();
    else if (cycling_)
        stopCycling();
}

void BackgroundCycling::setMode(Mode mode) {
    // Any value outside the three modes is ignored.
    if (mode != RepeatOne && mode != RepeatAll && mode != Random) return;
    checked_[RepeatOne] = checked_[RepeatAll] = checked_[Random] = false;
    checked_[mode] = true;
    mode_ = mode;
}

void BackgroundCycling::setIntervalText(std::string text) { intervalText_ = std::move(text); }

void BackgroundCycling::tick() {
    // Set on every tick, running or not, so the scene follows the switch within one tick.
    choice_.customImageOn = ownImage_;
    if (!cycling_) return;
    ++ticks_;
    const std::int64_t seconds = profileInteger(intervalText_);
    // ticks_ is 0 here only after a -1 reset, which forces a change; otherwise ticks times 200 ms
    // must reach the interval. With "5", ticks 1 to 24 return and tick 25 (5000 ms) changes. The
    // 64-bit product keeps a large count from overflowing.
    if (ticks_ != 0 && std::int64_t(ticks_) * kTickMilliseconds < seconds * 1000) return;
    ticks_ = 0;
    if (wanted_ != 0) return;  // the picture chosen in the list comes first
    if (pictures_.empty()) {
        choice_.currentImage = -1;
        allOff();
        return;
    }
    const int index = nextIndex();
    if (pictures_[index].texture == 0) {
        // The shown picture stays, and -1 makes the next tick try again.
        ticks_ = -1;
        return;
    }
    show(index);
}

int BackgroundCycling::indexOf(Ticket ticket) const {
    for (int i = 0; i < count(); ++i)
        if (pictures_[i].ticket == ticket) return i;
    return -1;
}

// Pictures still decoding have no texture and show nothing.
int BackgroundCycling::indexShowing(std::int32_t image) const {
    // 0 and -1 both mean no picture, so they never match a texture.
    if (image <= 0) return -1;
    for (int i = 0; i < count(); ++i)
        if (pictures_[i].texture == std::uint32_t(image)) return i;
    return -1;
}

// The next step of the cycle over a list that is not empty.
int BackgroundCycling::nextIndex() const {
    const int n = count();
    const int shown = indexShowing(choice_.currentImage);
    switch (mode_) {
    case RepeatAll:
        // With nothing shown the search runs past the last picture, and the
        // one after that is the second.
        return shown >= 0 ? (shown + 1) % n : (n + 1) % n;
    case Random:
        // Taking the remainder twice keeps a negative draw in range: -7 with three pictures gives
        // -1, then 2.
        return int((std::int64_t(random_()) % n + n) % n);
    case RepeatOne:
        break;
    }
    return shown >= 0 ? shown : 0;
}

void BackgroundCycling::chooseExplicitly(int index) {
    wanted_ = 0;
    if (!cycling_) {
        // With the cycle stopped a choice shows nothing.
        choice_.currentImage = -1;
        return;
    }
    if (pictures_[index].texture != 0) {
        show(index);
        return;
    }
    // Keep what is shown until the chosen picture is ready, unless it has
    // just left the list.
    wanted_ = pictures_[index].ticket;
    if (indexShowing(choice_.currentImage) < 0 && choice_.currentImage > 0) choice_.currentImage = 0;
}

void BackgroundCycling::show(int index) {
    // Only the shown picture reads ON.
    allOff();
    pictures_[index].on = true;
    choice_.currentImage = std::int32_t(pictures_[index].texture);
}

void BackgroundCycling::allOff() {
    for (Picture& p : pictures_) p.on = false;
}

void BackgroundCycling::startCycling() {
    cycling_ = true;
    // -1 makes the first change happen at the next tick rather than after a full interval.
    ticks_ = -1;
}

void BackgroundCycling::stopCycling() {
    allOff();
    cycling_ = false;
    wanted_ = 0;
}
