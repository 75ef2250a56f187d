#pragma once

#include "assets/TextureLevels.h"

#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

// Decodes the user's pictures and builds their texture levels on worker
// threads, so that a large photo never holds up a frame, and hands them
// back in the order they were asked for. The GL thread then only uploads
// them (uploadTextureLevels).
class PictureLoader {
public:
    using Ticket = std::uint64_t;
    // Path to texture levels ready for upload; none for a file that cannot
    // be read as a picture. Runs on a worker thread.
    using Decoder = std::function<TextureLevels(const std::string& path)>;

    struct Decoded {
        Ticket ticket = 0;
        std::string path;
        TextureLevels texture;  // empty: the file could not be loaded
    };

    // The decoder of user pictures for a screen of the given size whose
    // background surface has the proportions `aspect` (width over height),
    // compressed to DXT when the GL context takes it
    // (textureCompressionAvailable).
    static Decoder userPictures(int screenWidth, int screenHeight, double aspect, bool compress);
    // Half the cores, at least one: the frames need the rest, and every
    // decode in flight holds a picture in memory.
    static int defaultThreads();

    explicit PictureLoader(Decoder decode, int threads = defaultThreads());
    // Waits for the decodes under way; those not started are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // `finished` is called on `receiver`'s thread, through its event loop,
    // each time a decode ends; it is not called once the loader is gone.
    // The receiver must outlive the loader (the dialog that owns it).
    void notify(QObject* receiver, std::function<void()> finished);

    void load(Ticket ticket, const std::string& path);
    // The pictures decoded so far, in the order load() was called: up to
    // the first one still decoding.
    std::vector<Decoded> takeFinished();
    // Whether some picture asked for has not been taken yet.
    bool busy() const;
    // Blocks until every decode asked for has ended.
    void waitForAll();

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
    Decoder decode_;
    QThreadPool pool_;
};
