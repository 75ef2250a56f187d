#include "platform/WavePlayer.h"

#include "platform/WaveFile.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

QAudioFormat::SampleFormat sampleFormat(WaveSound::Sample sample) {
    switch (sample) {
    case WaveSound::Sample::UInt8: return QAudioFormat::UInt8;
    case WaveSound::Sample::Int16: return QAudioFormat::Int16;
    case WaveSound::Sample::Int32: return QAudioFormat::Int32;
    case WaveSound::Sample::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

// Said once per run: a machine without sound is no fault worth repeating.
void reportNoOutput() {
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        std::fprintf(stderr, "marlune: no audio output; sounds stay silent\n");
}

// How much the output queues ahead. With 100 ms a machine busy on both
// cores let it run dry (gaps of 60-70 ms heard), with 250 ms never.
// Stopping drops what is queued, so the size costs no delay there.
constexpr int bufferMilliseconds = 250;
// How often the queue is topped up.
constexpr int refillMilliseconds = 10;

}  // namespace

struct WavePlayer::Engine {
    QThread thread;
    QObject* context = nullptr;  // lives on `thread`, as do the sink and timer
    QAudioSink* sink = nullptr;
    QIODevice* output = nullptr;  // the sink's queue
    QTimer* refill = nullptr;
    std::vector<char> frames;
    std::size_t position = 0;
    int bytesPerFrame = 0;
    float volume = 1.0f;
    std::atomic<bool> playing{false};
    std::atomic<std::uint64_t> fed{0};

    Engine() {
        thread.setObjectName("wave-player");
        context = new QObject;
        context->moveToThread(&thread);
        thread.start();
    }
    ~Engine() {
        onThread([this] { release(); });
        thread.quit();
        thread.wait();
        delete context;
    }

    template <class F>
    void onThread(F f) {
        QMetaObject::invokeMethod(context, std::move(f), Qt::BlockingQueuedConnection);
    }

    // On the thread.
    void release() {
        delete refill;
        refill = nullptr;
        if (sink) sink->stop();  // drops what is queued; nothing plays on
        delete sink;
        sink = nullptr;
        output = nullptr;
        frames = {};
        playing = false;
    }

    // On the thread. Fills the queue from the sound, going on from its start
    // when the end is reached, so nothing marks the seam.
    void topUp() {
        if (!output) return;
        qint64 room = sink->bytesFree() / bytesPerFrame * bytesPerFrame;
        while (room > 0) {
            const qint64 n = std::min<qint64>(room, qint64(frames.size() - position));
            const qint64 written = output->write(frames.data() + position, n);
            if (written <= 0) break;
            position = (position + std::size_t(written)) % frames.size();
            room -= written;
            fed += std::uint64_t(written);
        }
    }

    // On the thread.
    bool start(WaveSound sound) {
        release();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            reportNoOutput();
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(sound.sampleRate);
        format.setChannelCount(sound.channels);
        format.setSampleFormat(sampleFormat(sound.sample));

        fed = 0;
        position = 0;
        bytesPerFrame = sound.bytesPerFrame();
        frames = std::move(sound.frames);
        sink = new QAudioSink(device, format);
        sink->setBufferSize(qsizetype(sound.sampleRate) * bytesPerFrame * bufferMilliseconds / 1000);
        sink->setVolume(volume);
        output = sink->start();
        if (!output || sink->error() != QAudio::NoError) {
            reportNoOutput();
            release();
            return false;
        }
        topUp();  // the first sound goes out before playLooping() returns
        refill = new QTimer;
        refill->setTimerType(Qt::PreciseTimer);
        QObject::connect(refill, &QTimer::timeout, context, [this] { topUp(); });
        refill->start(refillMilliseconds);
        playing = true;
        return true;
    }
};

WavePlayer::WavePlayer() : engine_(std::make_unique<Engine>()) {}

WavePlayer::~WavePlayer() = default;

bool WavePlayer::playLooping(const std::string& path) {
    std::optional<WaveSound> sound = readWaveFile(path);
    if (!sound) {
        stop();
        std::fprintf(stderr, "marlune: cannot play %s: no wave sound\n", path.c_str());
        return false;
    }
    bool started = false;
    engine_->onThread([&] { started = engine_->start(std::move(*sound)); });
    return started;
}

void WavePlayer::stop() {
    engine_->onThread([this] { engine_->release(); });
}

void WavePlayer::setVolume(int level) {
    const float volume = float(std::clamp(level, 0, 65535)) / 65535.0f;
    engine_->onThread([this, volume] {
        engine_->volume = volume;
        if (engine_->sink) engine_->sink->setVolume(volume);
    });
}

bool WavePlayer::isPlaying() const { return engine_->playing; }

std::uint64_t WavePlayer::bytesFed() const { return engine_->fed; }

}  // namespace platform
