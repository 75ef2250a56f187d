/*
 * Runs picture decodes on a QThreadPool and hands results back in request order. Each load appends
 * a slot to a shared queue under its mutex. A pool task then decodes the path, fills the slot and,
 * if a receiver is set, posts a queued call that runs the finished callback. takeFinished pops
 * finished slots from the front only, so one slow decode holds back later ones. The queue is
 * shared with the tasks, and its alive flag stops callbacks once the loader is destroyed.
 */
#include "assets/PictureLoader.h"

#include "assets/UserPictureDecoding.h"

#include <QMetaObject>
#include <QPointer>
#include <QRunnable>
#include <QThread>

#include <algorithm>
#include <deque>
#include <mutex>

// Shared with the workers, which may end after the loader has let go.
struct PictureLoader::Queue {
    struct Slot {
        Decoded decoded;
        bool done = false;
    };
    mutable std::mutex mutex;
    std::deque<Slot> pending;  // in the order asked for; references stay valid
    QPointer<QObject> receiver;
    std::function<void()> finished;
    bool alive = true;  // false once the loader is gone
};

PictureLoader::Decoder PictureLoader::userPictures(int screenWidth, int screenHeight, double aspect,
                                                  bool compress) {
    return [=](const std::string& path) {
        return userPictureLevels(decodeUserPicture(path, screenWidth, screenHeight, aspect), compress);
    };
}

// For example, 8 ideal threads give 4, and 1 gives max(1, 0) = 1.
int PictureLoader::defaultThreads() { return std::max(1, QThread::idealThreadCount() / 2); }

PictureLoader::PictureLoader(Decoder decode, int threads)
    : queue_(std::make_shared<Queue>()), decode_(std::move(decode)) {
    pool_.setMaxThreadCount(std::max(1, threads));
}

PictureLoader::~PictureLoader() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->alive = false;
    }
    // Tasks not yet started are dropped; their slots never become done, but nothing takes them any
    // more.
    pool_.clear();
    pool_.waitForDone();
}

void PictureLoader::notify(QObject* receiver, std::function<void()> finished) {
    const std::lock_guard lock(queue_->mutex);
    queue_->receiver = receiver;
    queue_->finished = std::move(finished);
}

void PictureLoader::load(Ticket ticket, const std::string& path) {
    Queue::Slot* slot = nullptr;
    {
        const std::lock_guard lock(queue_->mutex);
        // The task keeps this slot's address. The deque's emplace_back and pop_front leave other
        // elements in place, and a slot is only popped once done is set.
        slot = &queue_->pending.emplace_back();
        slot->decoded.ticket = ticket;
        slot->decoded.path = path;
    }
    // The task holds its own shared_ptr to the queue and its own copy of the decoder, so it does
    // not depend on the loader staying alive.
    pool_.start(QRunnable::create([queue = queue_, slot, path, decode = decode_] {
        TextureLevels texture = decode(path);
        QPointer<QObject> receiver;
        {
            const std::lock_guard lock(queue->mutex);
            slot->decoded.texture = std::move(texture);
            slot->done = true;
            receiver = queue->receiver;
        }
        // Without a receiver, the result just waits in its slot for takeFinished.
        if (!receiver) return;
        // Run on the receiver's thread, where the loader is destroyed too.
        QMetaObject::invokeMethod(
            receiver.data(),
            [weak = std::weak_ptr<Queue>(queue)] {
                const std::shared_ptr<Queue> q = weak.lock();
                std::function<void()> finished;
                if (q) {
                    const std::lock_guard lock(q->mutex);
                    if (q->alive) finished = q->finished;
                }
                // Called outside the lock, so the callback may call takeFinished or busy without
                // deadlocking on the mutex.
                if (finished) finished();
            },
            Qt::QueuedConnection);
    }));
}

std::vector<PictureLoader::Decoded> PictureLoader::takeFinished() {
    std::vector<Decoded> taken;
    const std::lock_guard lock(queue_->mutex);
    while (!queue_->pending.empty() && queue_->pending.front().done) {
        taken.push_back(std::move(queue_->pending.front().decoded));
        queue_->pending.pop_front();
    }
    return taken;
}

bool PictureLoader::busy() const {
    const std::lock_guard lock(queue_->mutex);
    return !queue_->pending.empty();
}

void PictureLoader::waitForAll() { pool_.waitForDone(); }
